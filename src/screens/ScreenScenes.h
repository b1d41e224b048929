#pragma once

#include "platform/core/Scene.h"

namespace mg {

// Builders of the navigation scenes, registered under their scene names.

// "LoadingGameScene": creates the objects that live for the whole run
// (GameManager, the ads objects) and the loading screen.
void BuildLoadingScene(Scene& scene);
// "HomeScene": the nineteen game buttons with trophies, the total line and
// the quit confirmation ("Yes", "No").
void BuildHomeScene(Scene& scene);
// "LevelSelectScene": the chosen game's tutorial and the level grid
// ("Level_1" ...).
void BuildLevelSelectScene(Scene& scene);

}  // namespace mg
