#pragma once

#include "platform/core/Engine.h"

namespace mg {

inline constexpr const char* kGoAscendingSceneName = "19-GoAscending";

// Builds the ball template, the walls and floor of the heap, the score line,
// the prompt and the memorising countdown, the controller and the shared
// game parts.
void BuildGoAscendingScene(Scene& scene);
// Registers the scene under kGoAscendingSceneName.
void RegisterGoAscendingScene(Engine& engine);

}  // namespace mg
