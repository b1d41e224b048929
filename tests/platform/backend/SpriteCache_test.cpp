#include "platform/backend/sdl/SpriteCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/backend/PixelProbe.h"
#include "platform/settings/TempFolder.h"

namespace mg::backend {
namespace {

using test::PixelAt;
using test::Rgba;

TEST(SvgSize, ReadsWidthAndHeightElseTheViewBox) {
  struct Case {
    const char* svg;
    std::optional<Vec2> size;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100"><rect/></svg>)",
       Vec2{120, 100}},
      {R"(<?xml version="1.0"?><svg width='12.5px' height='8px' viewBox='0 0 25 16'></svg>)",
       Vec2{12.5f, 8}},
      {R"(<svg viewBox="10 20 30 40"></svg>)", Vec2{30, 40}},
      {R"(<svg width="0" height="0"></svg>)", std::nullopt},
      {R"(<svg></svg>)", std::nullopt},
      {"not an svg at all", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SvgSize(c.svg), c.size) << c.svg;
}

// A sprite whose left half is red and right half blue, in two coordinate systems.
class SpriteCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        << R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
        << R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
    std::ofstream(dir_ / "shifted.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" )"
        << R"(viewBox="100 50 40 20"><rect x="100" y="50" width="20" height="20" fill="#ff0000"/>)"
        << R"(<rect x="120" y="50" width="20" height="20" fill="#0000ff"/></svg>)";
  }

  // The raster drawn alone at the top left of a transparent surface.
  SDL_Surface* Show(const SpriteRaster& r) {
    SDL_FillRect(target_.get(), nullptr, 0);
    SDL_Rect d{0, 0, r.w, r.h};
    SDL_RenderCopy(renderer_.get(), r.texture, nullptr, &d);
    SDL_RenderFlush(renderer_.get());
    return target_.get();
  }

  mg::test::TempFolder dir_;
  SurfacePtr target_{SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer_{SDL_CreateSoftwareRenderer(target_.get())};
};

TEST_F(SpriteCacheTest, RastersAreStretchedTurnedAndMirroredAsAsked) {
  SpriteCache cache(renderer_.get(), dir_.path());
  const Rgba red{255, 0, 0}, blue{0, 0, 255};
  struct Probe {
    int x, y;
    Rgba color;
  };
  struct Case {
    const char* what;
    int degrees;
    bool flipX, flipY;
    int w, h;  // expected raster size
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"upright", 0, false, false, 40, 20, {{5, 10, red}, {35, 10, blue}}},
      {"a quarter turn clockwise puts the left half on top",
       90,
       false,
       false,
       22,
       42,
       {{11, 6, red}, {11, 36, blue}}},
      {"mirrored, then half a turn: left stays left",
       180,
       true,
       false,
       42,
       22,
       {{6, 11, red}, {36, 11, blue}}},
      {"a quarter turn back puts the left half below",
       -90,
       false,
       false,
       22,
       42,
       {{11, 6, blue}, {11, 36, red}}},
  };
  for (const char* sprite : {"halves", "shifted"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(sprite) + ": " + c.what);
      auto r = c.degrees == 0 && !c.flipX
                   ? cache.Raster(sprite, 40, 20)
                   : cache.RotatedRaster(sprite, 40, 20, c.degrees, c.flipX, c.flipY);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->w, c.w);
      EXPECT_EQ(r->h, c.h);
      SDL_Surface* shown = Show(*r);
      for (const auto& p : c.probes)
        EXPECT_TRUE(PixelAt(shown, p.x, p.y).Near(p.color, 8))
            << p.x << "," << p.y << " " << PixelAt(shown, p.x, p.y);
    }
  }
  EXPECT_EQ(cache.Info("halves")->size, (Vec2{20, 10}));
  // Each distinct request is one raster, asked again it is the same one.
  size_t count = cache.rasterCount();
  EXPECT_EQ(cache.RotatedRaster("halves", 40, 20, 90, false, false)->texture,
            cache.RotatedRaster("halves", 40, 20, 90, false, false)->texture);
  EXPECT_EQ(cache.rasterCount(), count);
}

TEST_F(SpriteCacheTest, MemoryStaysWithinTheBudget) {
  const size_t budget = 64 * 1024;
  SpriteCache cache(renderer_.get(), dir_.path(), budget);
  for (int size = 10; size < 200; ++size) {
    ASSERT_TRUE(cache.Raster("halves", size * 2, size));
    EXPECT_LE(cache.rasterBytes(), std::max<size_t>(budget, size_t(size) * size * 8));
  }
  EXPECT_LT(cache.rasterCount(), 20u);
}

// Copying is far cheaper than blending in software, and a texture whose channels sit where
// the output's do needs no conversion.
TEST_F(SpriteCacheTest, TexturesTakeTheOutputsLayoutAndOnlyArtWithTransparencyBlends) {
  std::ofstream(dir_ / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" )"
                                  << R"(height="20"><circle cx="10" cy="10" r="8" fill="#0f0"/></svg>)";
  struct Case {
    Uint32 output;
    const char* sprite;
    bool opaque;
    Uint32 format;
  };
  const Case cases[] = {
      {SDL_PIXELFORMAT_RGB888, "halves", true, SDL_PIXELFORMAT_RGB888},
      {SDL_PIXELFORMAT_RGB888, "dot", false, SDL_PIXELFORMAT_ARGB8888},
      {SDL_PIXELFORMAT_ARGB8888, "halves", true, SDL_PIXELFORMAT_ARGB8888},
      {SDL_PIXELFORMAT_BGR888, "halves", true, SDL_PIXELFORMAT_BGR888},
      {SDL_PIXELFORMAT_BGR888, "dot", false, SDL_PIXELFORMAT_ABGR8888},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.output)) + " " + c.sprite);
    SpriteCache cache(renderer_.get(), dir_.path(), SpriteCache::kDefaultBudget, c.output);
    auto r = cache.Raster(c.sprite, 40, 40);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->opaque, c.opaque);
    EXPECT_EQ(cache.Info(c.sprite)->opaque, c.opaque);
    Uint32 format = 0;
    SDL_QueryTexture(r->texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, c.format) << SDL_GetPixelFormatName(format);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(r->texture, &mode);
    EXPECT_EQ(mode, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The colours survive the change of layout.
    if (c.output == SDL_PIXELFORMAT_ARGB8888 || c.output == SDL_PIXELFORMAT_RGB888) {
      SDL_Surface* shown = Show(*r);
      if (c.opaque) {
        EXPECT_TRUE(PixelAt(shown, 5, 10).Near({255, 0, 0}, 2)) << PixelAt(shown, 5, 10);
        EXPECT_TRUE(PixelAt(shown, 35, 10).Near({0, 0, 255}, 2)) << PixelAt(shown, 35, 10);
      } else {
        EXPECT_TRUE(PixelAt(shown, 20, 20).Near({0, 255, 0}, 2)) << PixelAt(shown, 20, 20);
      }
    }
  }
}

}  // namespace
}  // namespace mg::backend
