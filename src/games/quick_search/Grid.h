#pragma once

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
