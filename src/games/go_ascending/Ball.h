#pragma once

// One numbered ball of Go Ascending, made from the scene's template by the controller.

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg {

// One numbered ball of Go Ascending. The balls lie in the world, where the
// heap's physics is, so their face is a sprite and their number a text mesh;
// the controller hands a press on a ball to its button.
class Ball : public Component {
  MG_COMPONENT(Ball)
 public:
  int Number = 0;
  Handle<TextMesh> Number_text;
  Handle<SpriteRenderer> ImageBall;
  Handle<mg::Button> BallButton;

  // The click of the ball's button.
  void Button();

  // Binds the button to this ball, as every copy needs its own binding.
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
