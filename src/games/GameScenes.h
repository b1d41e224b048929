#pragma once

// Registers every game scene of the game table with the engine; App and the tests call it.

#include "platform/core/Engine.h"

namespace mg {

// Registers the scene of every game of the table (GameCatalogue.cpp) with the
// engine; the screens register theirs (screens/ScreenScenes.h).
void RegisterGameScenes(Engine& engine);

}  // namespace mg
