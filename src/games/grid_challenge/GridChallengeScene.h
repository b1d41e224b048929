#pragma once

// Builds "14-GridChallenge"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "14-GridChallenge": the watch/repeat line, the grid of cells named "0",
// "1", ..., the play controller (no countdown) and the result popups.
void BuildGridChallengeScene(Scene& scene);

}  // namespace mg
