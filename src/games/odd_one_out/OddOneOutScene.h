#pragma once

// Builds "20-OddOneOut"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "20-OddOneOut": the instruction and score lines, the board of pictures
// ("Image_0" ...), the time bar and the result popups.
void BuildOddOneOutScene(Scene& scene);

}  // namespace mg
