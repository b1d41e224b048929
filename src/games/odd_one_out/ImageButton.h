#pragma once

// One picture of the Odd One Out board, made from the scene's template by the controller.

#include "platform/core/Engine.h"

namespace mg {

// One picture of the Odd One Out board; IsKey marks the odd one.
class ImageButton : public Component {
  MG_COMPONENT(ImageButton)
 public:
  bool IsKey = false;

  void SetButton();

  // Binds the object's Button to SetButton (template copies bind themselves).
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
