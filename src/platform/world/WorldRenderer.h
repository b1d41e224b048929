#pragma once

// What draws in the world: sprite renderers and text meshes.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"

namespace mg {

// Something drawn in the world. Renderers draw by sorting layer (see
// SortingLayers), then by sortingOrder, then in hierarchy order.
class WorldRenderer : public Component, public Tintable {
 public:
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

// Draws a sprite centred on the object, `size` world units large before scaling.
class SpriteRenderer : public WorldRenderer {
  MG_COMPONENT(SpriteRenderer)
 public:
  // Name of an art file in assets/sprites without ".svg".
  std::string sprite;
  Vec2 size{1, 1};
  bool flipX = false;
  void Fields(FieldVisitor& v) override;
};

// Where the object's position sits on the text block.
enum class TextAnchor { MiddleCenter, UpperLeft, UpperCenter, MiddleLeft, LowerCenter };

// Text in the world; `characterSize` is the height of a line in world units
// (before the object's scale). Lines are separated by '\n'.
class TextMesh : public WorldRenderer {
  MG_COMPONENT(TextMesh)
 public:
  TextMesh() { color = Color::Black(); }
  std::string text;
  float characterSize = 0.5f;
  bool bold = false;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
