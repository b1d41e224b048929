#pragma once

// Builds "19-GoAscending"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// Builds the ball template, the walls and floor of the heap, the score line,
// the prompt and the memorising countdown, the controller and the shared
// game parts.
void BuildGoAscendingScene(Scene& scene);

}  // namespace mg
