#include "platform/backend/sdl/DrawList.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/PixelFormats.h"
#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {
namespace {

constexpr SDL_Rect kOutput{0, 0, 200, 200};

class DrawListTest : public testing::Test {
 protected:
  void SetUp() override {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_) << SDL_GetError();
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(pixels.get(), nullptr, 0xff3366ccu);
    stamped_ = MakeTexture(renderer_.get(), pixels.get(), SDL_PIXELFORMAT_ARGB8888);
    unstamped_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, 20, 20));
  }
  // A cleared output, a red and a blue square where the two may overlap, and a copy.
  DrawList Frame(SDL_Rect red, SDL_Rect blue, bool redFirst, SDL_Texture* picture,
                 SDL_FRect at = {150, 150, 20, 20}) {
    DrawList list;
    list.Fill(kOutput, {0, 0, 0, 255}, SDL_BLENDMODE_NONE, kOutput);
    auto fill = [&](SDL_Rect r, SDL_Color c) { list.Fill(r, c, SDL_BLENDMODE_NONE, kOutput); };
    if (redFirst) fill(red, {255, 0, 0, 255});
    fill(blue, {0, 0, 255, 255});
    if (!redFirst) fill(red, {255, 0, 0, 255});
    list.Copy(picture, nullptr, at, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, 0, nullptr,
              SDL_FLIP_NONE, kOutput);
    return list;
  }
  SurfacePtr surface_;
  RendererPtr renderer_;
  TexturePtr stamped_, unstamped_;
};

bool Covers(const std::vector<SDL_Rect>& areas, SDL_Rect r) {
  for (const SDL_Rect& a : areas) {
    SDL_Rect both{};
    if (SDL_IntersectRect(&a, &r, &both) && SDL_RectEquals(&both, &r)) return true;
  }
  return false;
}

TEST_F(DrawListTest, TellsWhereTwoFramesCanDiffer) {
  const SDL_Rect red{10, 10, 40, 40}, blue{30, 30, 40, 40}, moved{100, 10, 40, 40};
  DrawList before = Frame(red, blue, true, stamped_.get());
  struct Case {
    const char* what;
    DrawList after;
    std::vector<SDL_Rect> changed;  // each must lie inside the areas; none: no area at all
  };
  Case cases[] = {
      {"the same frame", Frame(red, blue, true, stamped_.get()), {}},
      {"a square moved", Frame(moved, blue, true, stamped_.get()), {red, moved}},
      {"the squares swapped over", Frame(red, blue, false, stamped_.get()), {red}},
      {"the picture moved",
       Frame(red, blue, true, stamped_.get(), {160, 150, 20, 20}),
       {{150, 150, 30, 20}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SDL_Rect> areas = c.after.ChangesSince(before);
    if (c.changed.empty()) {
      EXPECT_TRUE(areas.empty());
    }
    for (SDL_Rect r : c.changed) EXPECT_TRUE(Covers(areas, r)) << r.x << "," << r.y;
    EXPECT_LE(areas.size(), DrawList::kMaxAreas);
  }
}

TEST_F(DrawListTest, PixelsOfUnknownIdentityAreAlwaysDrawnAgain) {
  DrawList a = Frame({10, 10, 5, 5}, {30, 30, 5, 5}, true, unstamped_.get());
  DrawList b = Frame({10, 10, 5, 5}, {30, 30, 5, 5}, true, unstamped_.get());
  EXPECT_TRUE(Covers(b.ChangesSince(a), {150, 150, 20, 20}));
  // Pixels stamped anew (a texture drawn into again) count as changed too.
  DrawList c = Frame({10, 10, 5, 5}, {30, 30, 5, 5}, true, stamped_.get());
  StampPixels(stamped_.get());
  DrawList d = Frame({10, 10, 5, 5}, {30, 30, 5, 5}, true, stamped_.get());
  EXPECT_TRUE(Covers(d.ChangesSince(c), {150, 150, 20, 20}));
}

// Many small changes all over come down to a few areas that still hold every one of them.
TEST_F(DrawListTest, ScatteredChangesMergeIntoFewAreas) {
  DrawList a, b;
  std::vector<SDL_Rect> dots;
  for (int i = 0; i < 40; ++i) {
    SDL_Rect dot{(i * 37) % 190, (i * 53) % 190, 4, 4};
    dots.push_back(dot);
    a.Fill(dot, {255, 0, 0, 255}, SDL_BLENDMODE_NONE, kOutput);
    b.Fill(dot, {0, 255, 0, 255}, SDL_BLENDMODE_NONE, kOutput);
  }
  std::vector<SDL_Rect> areas = b.ChangesSince(a);
  EXPECT_LE(areas.size(), DrawList::kMaxAreas);
  for (SDL_Rect dot : dots) EXPECT_TRUE(Covers(areas, dot)) << dot.x << "," << dot.y;
}

}  // namespace
}  // namespace mg::backend
