#pragma once

// Builds "13-QuickDecisionSkill"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "13-QuickDecisionSkill": the score line, the two cards ("Image_1" in the
// centre, "Image_2" waiting off the right edge), the answer buttons
// "ButtonSame" and "ButtonNotSame", the time bar and the result popups.
void BuildQuickDecisionScene(Scene& scene);

}  // namespace mg
