/*
 * Checks how the 720 x 1280 canvas is fitted into outputs of various shapes, and how points are
 * mapped onto it and back. FitCanvas gives a Letterbox with one scale and the rectangle the canvas
 * takes up, and the point tests build on it.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace mg::backend {
namespace {

// `expected` lists scale, x, y, width and height in that order.
struct FitCase {
  float outW, outH;
  Letterbox expected;
};

TEST(Letterbox, FitsTheCanvasUniformlyAndCentresIt) {
  // The scale is the smaller of width / 720 and height / 1280. For 720 x 1600 that is 1, which
  // leaves 320 rows, 160 on each side.
  const FitCase cases[] = {
      {720, 1280, {1, 0, 0, 720, 1280}},
      {1440, 2560, {2, 0, 0, 1440, 2560}},
      {800, 600, {0.46875f, 231.25f, 0, 337.5f, 600}},  // landscape: bars left and right
      {540, 960, {0.75f, 0, 0, 540, 960}},
      {720, 1600, {1, 0, 160, 720, 1280}},  // taller phone: bars above and below
      {1080, 1280, {1, 180, 0, 720, 1280}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outW << " x " << c.outH);
    Letterbox b = FitCanvas(c.outW, c.outH);
    EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
    EXPECT_FLOAT_EQ(b.x, c.expected.x);
    EXPECT_FLOAT_EQ(b.y, c.expected.y);
    EXPECT_FLOAT_EQ(b.w, c.expected.w);
    EXPECT_FLOAT_EQ(b.h, c.expected.h);
  }
}

TEST(Letterbox, MapsWindowPointsOntoTheCanvasAndBack) {
  struct Case {
    float outW, outH;
    Vec2 window, canvas;
  };
  // In the bar, (100 - 231.25) / 0.46875 = -280. Clamping it would break the way back to the
  // window.
  const Case cases[] = {
      {800, 600, {231.25f, 0}, {0, 0}},
      {800, 600, {568.75f, 600}, {720, 1280}},
      {800, 600, {400, 300}, {360, 640}},
      {800, 600, {100, 300}, {-280, 640}},  // in the left bar: off the canvas
      {720, 1280, {123, 456}, {123, 456}},
      {720, 1600, {360, 160}, {360, 0}},
      {540, 960, {270, 480}, {360, 640}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.outW << " x " << c.outH << " at " << c.window.x << ", " << c.window.y);
    Letterbox b = FitCanvas(c.outW, c.outH);
    Vec2 canvas = b.ToCanvas(c.window);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3);
    Vec2 back = b.ToOutput(canvas);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
}

TEST(Letterbox, ZeroSizedOutputStaysInvertible) {
  Letterbox b = FitCanvas(0, 0);
  // Mapping to the canvas divides by the scale, so it must stay above zero even without any output
  // area.
  EXPECT_GT(b.scale, 0);
  Vec2 p = b.ToCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace mg::backend
