#pragma once

// Builds "3-MemoryPower"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "3-MemoryPower": the hint, the star row "HolderStar", the "Board" of twelve
// buttons "Button_icon_1" .. "Button_icon_12", the effect pool with the shown
// icons "icon_1" .. "icon_12", and the result popups.
void BuildMemoryPowerScene(Scene& scene);

}  // namespace mg
