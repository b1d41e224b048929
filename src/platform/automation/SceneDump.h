#pragma once

// The scene dump as JSON, for the script driver's `dump` and the kept dumps of the tests.

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Engine.h"

namespace mg::automation {

// The scene dump: every object of the loaded scenes, parents before children,
// with its placement, bounds on the canvas and the state of its components.
nlohmann::json DumpScene(const Engine& engine);

// Bounds of an object on the canvas: user-interface objects always have them,
// world objects when they have a sprite, text or collider.
std::optional<Rect> ObjectCanvasRect(const GameObject& obj);

// The first visible object with this name that has bounds, or null.
GameObject* FindVisible(const Engine& engine, const std::string& name);

}  // namespace mg::automation
