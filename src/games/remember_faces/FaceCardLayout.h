#pragma once

// Fits a face card's picture and name to the card as the question grid resizes it.

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Fits a face card's picture and name label to the card's rectangle, which
// the question grid resizes with the number of faces: the picture above the
// label while the name shows, centred once the name is hidden.
class FaceCardLayout : public Component {
  MG_COMPONENT(FaceCardLayout)
 public:
  Handle<Image> face;
  Handle<Text> label;
  // Inset of the picture from the card's edges.
  float margin = 6;
  // Share of the card's height the label takes.
  float labelShare = 0.22f;

  void Layout();
  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
