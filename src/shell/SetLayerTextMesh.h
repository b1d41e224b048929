#pragma once

// Puts a text mesh on a named sorting layer when it starts.

#include "platform/core/Engine.h"

namespace mg {

class TextMesh;

// Moves the text mesh on its object onto the "Item" sorting layer (order 1),
// so it draws above the game items; a text mesh on "UI" is left alone.
class SetLayerTextMesh : public Component {
  MG_COMPONENT(SetLayerTextMesh)
 public:
  void Start() override;
  void Fields(FieldVisitor& v) override;

 private:
  Handle<TextMesh> textMesh;
};

}  // namespace mg
