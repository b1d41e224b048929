#pragma once

#include "platform/core/Engine.h"

namespace mg {

inline constexpr const char* kSpeedMovingSceneName = "21-Speedmoving";

// Builds the field, the three chicken templates, the instruction, the
// controller and the shared game parts.
void BuildSpeedMovingScene(Scene& scene);
// Registers the scene under kSpeedMovingSceneName.
void RegisterSpeedMovingScene(Engine& engine);

}  // namespace mg
