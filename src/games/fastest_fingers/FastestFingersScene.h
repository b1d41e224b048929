#pragma once

// Builds "23-FastestFingers"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "23-FastestFingers": the game canvas, the do-nothing FastestFingersController,
// a play controller (banner, back key) and the result popups.
void BuildFastestFingersScene(Scene& scene);

}  // namespace mg
