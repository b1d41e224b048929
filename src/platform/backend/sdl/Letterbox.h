#pragma once

// Where the 720 x 1280 canvas lands on a window of another size, and back again for taps.

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

namespace mg::backend {

// Where the 720 x 1280 canvas lands on an output of another size: scaled
// uniformly to fit and centred, with bars on the two remaining sides.
struct Letterbox {
  float scale = 1;
  float x = 0, y = 0;  // top-left corner of the canvas on the output
  float w = kCanvasWidth, h = kCanvasHeight;

  constexpr Vec2 ToCanvas(Vec2 out) const { return {(out.x - x) / scale, (out.y - y) / scale}; }
  constexpr Vec2 ToOutput(Vec2 canvas) const {
    return {x + canvas.x * scale, y + canvas.y * scale};
  }
  constexpr Rect ToOutput(Rect r) const {
    return {x + r.x * scale, y + r.y * scale, r.w * scale, r.h * scale};
  }
  constexpr Rect area() const { return {x, y, w, h}; }
};

// A minimised window reports a zero size; a one-pixel output keeps the
// mapping invertible.
constexpr Letterbox FitCanvas(float outputWidth, float outputHeight) {
  float ow = std::max(outputWidth, 1.f), oh = std::max(outputHeight, 1.f);
  float s = std::min(ow / kCanvasWidth, oh / kCanvasHeight);
  float w = kCanvasWidth * s, h = kCanvasHeight * s;
  return {s, (ow - w) / 2, (oh - h) / 2, w, h};
}

}  // namespace mg::backend
