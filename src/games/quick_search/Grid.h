#pragma once

// One numbered tile of Quick Search, made from the scene's template by the controller.

#include "platform/core/Engine.h"
#include "platform/world/World.h"

namespace mg {

// One numbered tile of Quick Search.
class Grid : public Component {
  MG_COMPONENT(Grid)
 public:
  Handle<SpriteRenderer> GridColor;
  Handle<TextMesh> Text_Number;
  int Number = 0;

  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
