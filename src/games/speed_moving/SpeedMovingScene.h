#pragma once

// Builds "21-Speedmoving"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// Builds the field, the three chicken templates, the instruction, the
// controller and the shared game parts.
void BuildSpeedMovingScene(Scene& scene);

}  // namespace mg
