#pragma once

// Builds "16-WordMemoryChallenge"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "16-WordMemoryChallenge": a camera that follows the stream of rising words
// (copies of "WordTemplate" under "Holder"), the two captions, the question
// and the buttons "Button_Yes" and "Button_No"; the result popups.
void BuildWordMemoryScene(Scene& scene);

}  // namespace mg
