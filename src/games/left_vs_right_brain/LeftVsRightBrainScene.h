#pragma once

// Builds "2-LeftVsRightBrainScene"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// Seconds the player has for each question.
inline constexpr int kLeftVsRightBrainSecondsPerQuestion = 3;

// Builds the picture, the word, the score line, the two answer buttons, the
// controller and the shared game parts.
void BuildLeftVsRightBrainScene(Scene& scene);

}  // namespace mg
