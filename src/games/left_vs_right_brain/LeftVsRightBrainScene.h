#pragma once

#include "platform/core/Engine.h"

namespace mg {

inline constexpr const char* kLeftVsRightBrainSceneName = "2-LeftVsRightBrainScene";
// Seconds the player has for each question.
inline constexpr int kLeftVsRightBrainSecondsPerQuestion = 3;

// Builds the picture, the word, the score line, the two answer buttons, the
// controller and the shared game parts.
void BuildLeftVsRightBrainScene(Scene& scene);
// Registers the scene under kLeftVsRightBrainSceneName.
void RegisterLeftVsRightBrainScene(Engine& engine);

}  // namespace mg
