#pragma once

// The world layer: camera, renderers, colliders, physics and ray casts, plus
// the geometry that drawing, the automation driver and the scene dump share.

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/world/Camera.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/SortingLayers.h"
#include "platform/world/WorldRenderer.h"

namespace mg::world {

// Bounds of a world object on the canvas in reference pixels, seen through
// the main camera: from its sprite renderer (size times lossy scale, as the
// axis-aligned bounds of the rotated box), else its text mesh (estimated:
// a line is characterSize high, a character 0.6 x characterSize wide), else
// its first collider; nullopt for an object with none of them.
std::optional<Rect> CanvasRect(const GameObject& obj);

// Every visible world renderer (active in the hierarchy, enabled) of the
// loaded scenes, the active scene's before the persistent one's, in drawing
// order (last on top): by sorting layer, then sortingOrder, then hierarchy.
std::vector<WorldRenderer*> DrawOrder(const Engine& engine);

}  // namespace mg::world
