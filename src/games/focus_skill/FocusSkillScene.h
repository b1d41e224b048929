#pragma once

// Builds "9-FocusSkill"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "9-FocusSkill" (also opened for Memory Match and Rotation Memory): the
// pre-game panel with the number to avoid and "StartButton", the play panel
// with its full-screen "TapArea" and the big digit, the time bar with its
// seconds, three hearts and the result popups.
void BuildFocusSkillScene(Scene& scene);

}  // namespace mg
