#pragma once

#include "platform/core/Engine.h"

namespace mg {

inline constexpr const char* kQuickSearchSceneName = "1-QuickSearchSkill";
// Seconds for level 1; each further level adds 10.
inline constexpr float kQuickSearchBaseTime = 30;

// Builds the Quick Search board, its controller and the shared game parts.
void BuildQuickSearchScene(Scene& scene);
// Registers the scene under kQuickSearchSceneName.
void RegisterQuickSearchScene(Engine& engine);

}  // namespace mg
