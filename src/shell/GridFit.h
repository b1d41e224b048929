#pragma once

// Scales a grid layout to fill an area without overflowing it; games with boards of changing size
// use it.

#include "platform/core/Engine.h"

namespace mg {

// Scales a GridLayoutGroup's object so that its block of cells fills `area`
// (canvas pixels) as far as it can without overflowing it: a grid whose cell
// sizes change with the level then always uses the board.
class GridFit : public Component {
  MG_COMPONENT(GridFit)
 public:
  Vec2 area{600, 800};
  float maxScale = 3;

  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace mg
