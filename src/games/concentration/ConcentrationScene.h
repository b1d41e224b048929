#pragma once

// Builds "5-Concentration"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// Builds the field, the ordinary and the target chicken templates, the
// instruction lines, the controller and the shared game parts.
void BuildConcentrationScene(Scene& scene);

}  // namespace mg
