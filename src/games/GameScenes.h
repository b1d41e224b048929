#pragma once

#include "platform/core/Engine.h"

namespace mg {

// Registers every scene of the game with the engine.
void RegisterGameScenes(Engine& engine);
// The scene the application starts in.
const char* StartSceneName();

}  // namespace mg
