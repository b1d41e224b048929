#pragma once

// One number button of the Odd Number board, made from the scene's template by the controller.

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// One number button of the Odd Number board: a target digit still to find,
// or a filler.
class OddNumberButton : public Component {
  MG_COMPONENT(OddNumberButton)
 public:
  Handle<Text> NumberButton;
  int _Number = 0;
  // A target that has not been tapped yet.
  bool IsClick = false;

  void ButtonControl();

  // Binds the object's Button to ButtonControl (template copies bind themselves).
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
