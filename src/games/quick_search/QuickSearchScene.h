#pragma once

// Builds "1-QuickSearchSkill"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// Seconds for level 1; each further level adds 10.
inline constexpr float kQuickSearchBaseTime = 30;

// Builds the Quick Search board, its controller and the shared game parts.
void BuildQuickSearchScene(Scene& scene);

}  // namespace mg
