#pragma once

// Builds and registers the loading, home and level-select scenes; RegisterAllScenes adds the
// games'.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace mg {

// Registers the loading, home and level-select scenes; RegisterAllScenes
// also the scene of every game.
void RegisterScreenScenes(Engine& engine);
void RegisterAllScenes(Engine& engine);
// The scene the application starts in.
const char* StartSceneName();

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

// Opens `scene` as the level select of the game it belongs to would at `level`:
// the run-long objects exist, the game and the level are chosen. Nothing of the
// loading screen is shown. False, with the reason, when no game plays in that
// scene or it has no such level.
bool OpenGameAtLevel(Engine& engine, const std::string& scene, int level, std::string* error);

}  // namespace mg
