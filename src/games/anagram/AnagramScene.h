#pragma once

// Builds "22-Anagram"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "22-Anagram": the round and score lines, the jumbled string "Question",
// four option buttons "Button_Answer_1" to "Button_Answer_4" whose labels are
// "Answer_1" to "Answer_4", the time bar and the result popups.
void BuildAnagramScene(Scene& scene);

}  // namespace mg
