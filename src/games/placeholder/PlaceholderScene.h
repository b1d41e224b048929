#pragma once

#include <functional>
#include <string>

#include "platform/core/Scene.h"

namespace mg {

// A scene builder for a game that is not playable yet: it shows the game's
// name and returns to the level-select screen on the back key.
std::function<void(Scene&)> PlaceholderScene(std::string title);
// The same, titled with the name of the game whose row builds this scene.
void BuildPlaceholderScene(Scene& scene);

}  // namespace mg
