#pragma once

// One face card of Remember Faces, made from the scene's template by the controller.

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// One face card of Remember Faces: the picture, the name label shown while
// the face is presented, and the name the card was given in this game.
class FacesAndName : public Component {
  MG_COMPONENT(FacesAndName)
 public:
  Handle<Text> nameFaces;
  Handle<Image> FacesImage;
  std::string _string_name;

  // A tap on the card: the answer to "Who is ...".
  void ButtonClick();

  // Binds the object's Button to ButtonClick (template copies bind themselves).
  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
