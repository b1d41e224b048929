#pragma once

// Builds "11-OddNumber"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "11-OddNumber": the instruction and remaining lines, the grid of number
// buttons ("Button_0" ...), the time bar and the result popups.
void BuildOddNumberScene(Scene& scene);

}  // namespace mg
