#include "platform/backend/sdl/SpriteCache.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/backend/PixelProbe.h"
#include "platform/settings/TempFolder.h"

namespace mg::backend {
namespace {

using test::PixelAt;
using test::Rgba;

// Width and height win over the viewBox when both are given: the second case yields 12.5 by 8, not
// 25 by 16. From a viewBox the last two numbers count, so "10 20 30 40" gives 30 by 40. A size of
// zero is treated like a missing one.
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
  // Both files show the same picture, so one table of probes serves both. In "shifted" the viewBox
  // starts at (100, 50) and spans 40 by 20 units on a 20 by 10 image, which catches a lost offset
  // or scale. Each stream is a temporary, closed and flushed at the end of its statement, before a
  // cache reads the file.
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
    // A turned raster keeps only the part of it that shows.
    SDL_Rect d = r.shows.w > 0 ? r.shows : SDL_Rect{0, 0, r.w, r.h};
    SDL_RenderCopy(renderer_.get(), r.texture, nullptr, &d);
    SDL_RenderFlush(renderer_.get());
    return target_.get();
  }

  // Members are destroyed in reverse order, so the renderer goes before the surface it draws on.
  // Keep target_ above renderer_, whose initialiser also reads it.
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
    // Turned rasters are two pixels larger each way than the turned box: 40 by 20 at 90 degrees
    // becomes 20 by 40, then 22 by 42. The probes lie on the centre line, 6 pixels from either
    // end, well away from blended edges.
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
      // The upright case takes the plain Raster path and the others RotatedRaster, so both entry
      // points are held to the same picture.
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
  // Info reports the size written in the file, whatever sizes were rasterised before.
  EXPECT_EQ(cache.Info("halves")->size, (Vec2{20, 10}));
  // Each distinct request is one raster, asked again it is the same one.
  size_t count = cache.rasterCount();
  // The loop above already asked for this quarter turn, so neither call may add a raster to the
  // count taken just before.
  EXPECT_EQ(cache.RotatedRaster("halves", 40, 20, 90, false, false)->texture,
            cache.RotatedRaster("halves", 40, 20, 90, false, false)->texture);
  EXPECT_EQ(cache.rasterCount(), count);
}

TEST_F(SpriteCacheTest, MemoryStaysWithinTheBudget) {
  const size_t budget = 64 * 1024;
  SpriteCache cache(renderer_.get(), dir_.path(), budget);
  for (int size = 10; size < 200; ++size) {
    ASSERT_TRUE(cache.Raster("halves", size * 2, size));
    // A raster takes 2 * size * size pixels of 4 bytes, hence size * size * 8. Up to size 90
    // (64800 bytes) that is below the budget of 65536; from 91 (66248 bytes) one raster alone
    // exceeds it, and the limit becomes that raster's own size. So an oversized request is still
    // served, but nothing else may be kept beside it.
    EXPECT_LE(cache.rasterBytes(), std::max<size_t>(budget, size_t(size) * size * 8));
  }
  // The loop makes 190 distinct requests, so a count below 20 shows that old rasters are dropped.
  EXPECT_LT(cache.rasterCount(), 20u);
}

// Copying is far cheaper than blending in software, and a texture whose channels sit where
// the output's do needs no conversion.
TEST_F(SpriteCacheTest, TexturesTakeTheOutputsLayoutAndOnlyArtWithTransparencyBlends) {
  // The circle leaves the corners of its square uncovered, which makes this sprite transparent,
  // while "halves" fills its whole area.
  std::ofstream(dir_ / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" )"
                                  << R"(height="20"><circle cx="10" cy="10" r="8" fill="#0f0"/></svg>)";
  struct Case {
    Uint32 output;
    const char* sprite;
    bool opaque;
    Uint32 format;
  };
  // Opaque art takes the output format itself. Art with transparency needs an alpha channel, so it
  // takes the format with the same channel order plus alpha: RGB888 leads to ARGB8888, BGR888 to
  // ABGR8888.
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
        // At 40 by 40 the dot is doubled, so its centre lies at (20, 20), far from the blended
        // rim.
        EXPECT_TRUE(PixelAt(shown, 20, 20).Near({0, 255, 0}, 2)) << PixelAt(shown, 20, 20);
      }
    }
  }
}

// Screen-sized art is rasterised in parts; the parts must join into the picture SDL_image
// draws in one go, also where shapes and gradients cross the seam, and art whose root
// element carries drawing attributes must keep them.
TEST_F(SpriteCacheTest, LargeArtLooksAsIfDrawnInOnePiece) {
  // The raw strings need the svg delimiter because the text itself contains a bracket followed by
  // a quote, as in url(#g)", which would end a plain raw string. The last rect has no fill of its
  // own: it is black by default and green in the case that sets a fill on the root.
  const std::string shapes =
      R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)svg"
      R"svg(<stop offset="0%" stop-color="#E2F6F1"/><stop offset="100%" stop-color="#203080"/>)svg"
      R"svg(</linearGradient></defs>)svg"
      R"svg(<rect x="100" y="50" width="600" height="500" fill="url(#g)"/>)svg"
      R"svg(<circle cx="400" cy="300" r="130" fill="#FFFFFF" opacity="0.4"/>)svg"
      R"svg(<path d="M100 290 C250 250 400 330 700 296 L700 550 L100 550 Z" fill="#ff8000"/>)svg"
      R"svg(<rect x="300" y="200" width="200" height="200" stroke="#000" stroke-width="7" )svg"
      R"svg(fill="none" transform="rotate(20 400 300)"/>)svg"
      R"svg(<rect x="130" y="80" width="40" height="40"/>)svg";
  // The root tag is left open here; rootEnd supplies the remaining attributes and closes it.
  const std::string root =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="500" )svg";
  struct Case {
    const char* what;
    const char* rootEnd;
    int w, h;  // asked for
  };
  const Case cases[] = {
      {"a viewBox away from the origin, drawn larger",
       R"svg(viewBox="100 50 600 500">)svg", 720, 700},
      {"a scale just over one, an odd number of rows",
       R"svg(viewBox="100 50 600 500">)svg", 601, 501},
      {"a fill on the root element, which its children take",
       R"svg(viewBox="100 50 600 500" fill="#00ff00">)svg", 600, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = root + c.rootEnd + shapes + "</svg>";
    // Each pass overwrites the same file, so the cache below must be a new one, or it could answer
    // "large" from the previous picture.
    std::ofstream(dir_ / "large.svg") << svg;
    // The stream reads straight from svg without copying, so the string must outlive it. The
    // loader does not close the stream, hence the explicit close.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SurfacePtr whole(IMG_LoadSizedSVG_RW(rw, c.w, c.h));
    SDL_RWclose(rw);
    ASSERT_TRUE(whole);
    // Both over black, so that a partly covered edge compares too.
    SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, whole->w, whole->h, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(expected.get(), nullptr, 0xff000000u);
    SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(whole.get(), nullptr, expected.get(), nullptr);

    // Must hold the largest raster asked for, 720 by 700, or pixels would be clipped and the
    // comparison would read outside the surface.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 720, 720, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(target.get(), nullptr, 0xff000000u);
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    SpriteCache cache(renderer.get(), dir_.path());
    auto r = cache.Raster("large", c.w, c.h);
    ASSERT_TRUE(r);
    // Compared with the size SDL_image returned, not the size asked for, because it keeps the
    // drawing's proportions: 720 by 700 asked of a 600 by 500 drawing is scaled by 1.2 both ways.
    ASSERT_EQ(r->w, expected->w);
    ASSERT_EQ(r->h, expected->h);
    SDL_Rect d{0, 0, r->w, r->h};
    SDL_RenderCopy(renderer.get(), r->texture, nullptr, &d);
    SDL_RenderFlush(renderer.get());
    // Curves are flattened from coordinates shifted by the band's top, which may round
    // their anti-aliased edges a fraction of a pixel differently; anything more (a band
    // out of place, a lost attribute, another scale) changes whole edges or areas.
    int worst = 0, worstX = 0, worstY = 0, over = 0;
    for (int y = 0; y < r->h; ++y)
      for (int x = 0; x < r->w; ++x) {
        Rgba a = PixelAt(target.get(), x, y), b = PixelAt(expected.get(), x, y);
        int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        // Adds one for a pixel whose worst channel is off by more than 2; smaller differences
        // count as rounding.
        over += diff > 2;
        if (diff > worst) worst = diff, worstX = x, worstY = y;
      }
    EXPECT_LE(worst, 64) << "at " << worstX << "," << worstY << ": "
                         << PixelAt(target.get(), worstX, worstY) << " against "
                         << PixelAt(expected.get(), worstX, worstY);
    // Allows half a percent of the area, for example 1500 pixels of a 600 by 500 raster. The limit
    // on worst catches a few badly wrong pixels, this one catches many slightly wrong ones.
    EXPECT_LE(over, r->w * r->h / 200) << "pixels off by more than 2";
  }
}

}  // namespace
}  // namespace mg::backend
