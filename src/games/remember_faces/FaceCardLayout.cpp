#include "games/remember_faces/FaceCardLayout.h"

#include <algorithm>

#include "platform/core/Fields.h"

namespace mg {

void FaceCardLayout::Layout() {
  Image* picture = face.get();
  if (!picture) return;
  const Vec2 card = gameObject().size;
  Text* name = label.get();
  const bool named = name && name->gameObject().activeSelf();
  const float labelH = named ? card.y * labelShare : 0;
  // With the default margin and share, a 100 x 128 card has a 28.16 label, leaving 99.84 of height
  // and a side of 87.84; without the label the side is 88.
  const float side = std::max(0.f, std::min(card.x, card.y - labelH) - 2 * margin);
  GameObject& p = picture->gameObject();
  p.size = {side, side};
  p.localPosition = {0, named ? -card.y / 2 + margin + side / 2 : 0, 0};
  if (named) {
    GameObject& l = name->gameObject();
    l.size = {card.x - margin, labelH};
    l.localPosition = {0, card.y / 2 - margin / 2 - labelH / 2, 0};
    name->fontSize = labelH * 0.62f;
  }
}

// Not in the dump: the card's face and name already report what they show.
void FaceCardLayout::Fields(FieldVisitor& v) {
  MG_COPY_ONLY(v, face);
  MG_COPY_ONLY(v, label);
}

}  // namespace mg

