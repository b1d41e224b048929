#pragma once

#include "platform/core/Engine.h"

namespace mg {

inline constexpr const char* kConcentrationSceneName = "5-Concentration";

// Builds the field, the ordinary and the target chicken templates, the
// instruction lines, the controller and the shared game parts.
void BuildConcentrationScene(Scene& scene);
// Registers the scene under kConcentrationSceneName.
void RegisterConcentrationScene(Engine& engine);

}  // namespace mg
