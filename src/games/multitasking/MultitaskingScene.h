#pragma once

// Builds "8-Multitasking"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "8-Multitasking": the top bar with the score against the target and the
// time; two halves ("HalfTop", "HalfBot"), each with its hearts, answer timer
// bar, sum, proposed result and the buttons "TrueTop"/"FalseTop" or
// "TrueBot"/"FalseBot"; the result popups.
void BuildMultitaskingScene(Scene& scene);

}  // namespace mg
