/*
 * Checks that a picture kept as bands draws the same pixels as an ordinary texture, takes at most
 * half the memory, and is turned down where that saving is out of reach. Test pictures are painted
 * pixel by pixel, cut into rows if the case asks for it, and passed to BandedPicture::From. The
 * result and a plain texture copy are then drawn in turn onto the same software-rendered surface
 * and compared. The last test goes through a real scene and the sprite cache, with a direct raster
 * of the SVG as its reference.
 */
#include "platform/backend/sdl/BandedPicture.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "platform/backend/PixelProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/PixelFormats.h"
#include "platform/backend/sdl/SpriteCache.h"
#include "platform/ui/Ui.h"
#include "support/Frame.h"

namespace mg::backend {
namespace {

using test::PixelAt;
using test::Rgba;

// Whole, this picture takes 300 x 400 x 4 = 480000 bytes, the figure the memory check is based on.
constexpr int kW = 300, kH = 400;

// An opaque ABGR picture (the rasteriser's layout) of kW x kH with `paint(x, y)` as its colour.
SurfacePtr Picture(const std::function<Uint32(int, int)>& paint) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < kH; ++y) {
    // Rows are found by pitch, since a surface may pad them beyond its width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kW; ++x) {
      Uint32 rgb = paint(x, y);
      // `paint` gives 0xRRGGBB; SDL_MapRGBA puts the channels in the surface's own order.
      row[x] = SDL_MapRGBA(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
    }
  }
  return s;
}

// A vertical gradient that steps every few rows, as a rasterised one does.
Uint32 Gradient(int y) { return 0xE2F0E0u + Uint32(y / 23) * 0x000101u; }

// The centre may lie on or past the picture's edge, which leaves part of a disc.
bool InCircle(int x, int y, int cx, int cy, int r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// Rows `from` to `to` of `s` as a surface of their own.
SurfacePtr Rows(SDL_Surface* s, int from, int to) {
  // Row `to` is left out, so the parts 0 to 350 and 350 to 400 join with no row lost or doubled.
  SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, s->w, to - from, 32, s->format->format));
  // Copied row by row because the two pitches may differ; the 4 bytes a pixel hold for 32-bit
  // formats only.
  for (int y = from; y < to; ++y)
    SDL_memcpy(static_cast<Uint8*>(part->pixels) + (y - from) * part->pitch,
               static_cast<Uint8*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
  return part;
}

class BandedPictureTest : public testing::Test {
 protected:
  // The target cleared to a dark red, so that a pixel the picture misses shows.
  void Clear() {
    SDL_FillRect(target_.get(), nullptr, SDL_MapRGB(target_->format, 120, 10, 10));
  }
  Rgba At(int x, int y) { return PixelAt(target_.get(), x, y); }

  // Twenty pixels larger than the picture each way. Drawn at (7, 11) it leaves a margin on all
  // sides, where stray pixels would show. The renderer draws into this surface, so it is declared
  // after it and destroyed first.
  SurfacePtr target_{SDL_CreateRGBSurfaceWithFormat(0, kW + 20, kH + 20, 32,
                                                    SDL_PIXELFORMAT_RGB888)};
  RendererPtr renderer_{SDL_CreateSoftwareRenderer(target_.get())};
};

// Drawn from its bands, a picture shows what copying it whole shows, pixel for pixel
// (and, faded, within a level of rounding), at less than half its memory.
TEST_F(BandedPictureTest, DrawsWhatTheWholePictureShows) {
  struct Case {
    const char* what;
    std::function<Uint32(int, int)> paint;
    int split;  // rows made in two bands at this row (0: one piece)
  };
  // In the wave, rows 331 to 369 hold both colours. A split at row 350 therefore leaves mixed rows
  // in both parts, and the bands have to meet without a visible join.
  const Case cases[] = {
      {"gradient only", [](int, int y) { return Gradient(y); }, 0},
      {"shapes in the middle, at the left and at the right edge",
       [](int x, int y) {
         if (InCircle(x, y, 150, 60, 40)) return 0xFFFFFFu;
         if (InCircle(x, y, 0, 200, 50)) return 0x8090A0u;
         if (InCircle(x, y, kW, 330, 45)) return 0x304050u;
         return Gradient(y);
       },
       0},
      {"a wave across the bottom, made in two bands split through it",
       [](int x, int y) { return y > 330 + (x % 40) ? 0xF8F8FFu : Gradient(y); }, 350},
      {"a row of two halves", [](int x, int y) { return x < 100 ? 0x102030u : Gradient(y); },
       kH / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr whole = Picture(c.paint);
    std::vector<SurfacePtr> parts;
    // The unsplit case paints the picture a second time, because `whole` is still needed for the
    // reference texture.
    if (c.split) {
      parts.push_back(Rows(whole.get(), 0, c.split));
      parts.push_back(Rows(whole.get(), c.split, kH));
    } else {
      parts.push_back(Picture(c.paint));
    }
    // These are bare pointers in order from the top; `parts` has to stay alive while they are
    // used.
    std::vector<SDL_Surface*> bands;
    for (auto& p : parts) bands.push_back(p.get());
    auto banded = BandedPicture::From(renderer_.get(), bands, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(banded);
    // Twice the banded size may not exceed 480000 bytes, so the bands may take 240000 at most.
    EXPECT_LE(banded->bytes() * 2, size_t(kW) * kH * 4);
    TexturePtr copy = MakeTexture(renderer_.get(), whole.get(), SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(copy);

    // Plain, tinted and half faded, so colour and alpha changes are tested on the bands as well.
    for (SDL_Color color : {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 120, 255, 255},
                            SDL_Color{255, 255, 255, 128}}) {
      SCOPED_TRACE(testing::Message() << "colour " << int(color.r) << "," << int(color.g) << ","
                                      << int(color.b) << " alpha " << int(color.a));
      Clear();
      SDL_SetTextureColorMod(copy.get(), color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(copy.get(), color.a);
      // At full alpha the copy simply replaces the target. A faded one must blend, or the dark red
      // below would not shine through.
      SDL_SetTextureBlendMode(copy.get(),
                              color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_Rect at{7, 11, kW, kH};
      SDL_RenderCopy(renderer_.get(), copy.get(), nullptr, &at);
      // SDL queues its drawing commands, so they are flushed before the surface is read or copied.
      SDL_RenderFlush(renderer_.get());
      // Taken before the second Clear, which wipes the reference drawing.
      SurfacePtr expected(SDL_DuplicateSurface(target_.get()));
      Clear();
      banded->Draw(renderer_.get(), 7, 11, color);
      SDL_RenderFlush(renderer_.get());
      int tolerance = color.a == 255 ? 0 : 1;
      int wrong = 0;
      // Covers the margin too, and stops after five wrong pixels so that a picture that is wrong
      // throughout does not flood the log.
      for (int y = 0; y < target_->h && wrong < 5; ++y)
        for (int x = 0; x < target_->w && wrong < 5; ++x) {
          Rgba want = PixelAt(expected.get(), x, y), got = At(x, y);
          if (!got.Near(want, tolerance)) {
            ++wrong;
            ADD_FAILURE() << "(" << x << ", " << y << "): " << got << ", not " << want;
          }
        }
    }
  }
}

TEST_F(BandedPictureTest, KeepsArtWholeWhereBandsWouldNotSaveHalf) {
  // A fixed seed gives the same noise on each run.
  std::mt19937 noise(7);
  struct Case {
    const char* what;
    SurfacePtr picture;
  };
  // The circle reaches from row 61 to row 339, so 279 of the 400 rows hold an edge. Noise has no
  // plain rows to save on.
  Case cases[] = {
      {"noise", Picture([&](int, int) { return Uint32(noise() & 0xFFFFFF); })},
      {"shapes in most rows", Picture([](int x, int y) {
         return InCircle(x, y, 150, 200, 140) ? 0xFFFFFFu : Gradient(y);
       })},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(BandedPicture::From(renderer_.get(), {c.picture.get()}, SDL_PIXELFORMAT_RGB888));
  }
  // One flat colour would be ideal for bands, so here the size alone is the reason for the
  // refusal.
  SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ABGR8888));
  SDL_FillRect(small.get(), nullptr, SDL_MapRGBA(small->format, 1, 2, 3, 255));
  EXPECT_FALSE(BandedPicture::From(renderer_.get(), {small.get()}, SDL_PIXELFORMAT_RGB888))
      << "too small to be worth banding";
}

// The game's own screen background is kept banded and shows the rasteriser's pixels exactly;
// asked for a stretched copy, the cache makes it a whole texture after all.
TEST(BandedBackground, ShowsTheRasterExactlyAndGoesWholeWhenStretched) {
  // The image covers the 720 x 1280 canvas and the headless surface has the same size, so art and
  // screen match pixel for pixel.
  Engine engine;
  engine.RegisterScene("Test", [](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeImage(canvas, "Background", "bg_game", {0, 0}, {720, 1280});
  });
  engine.LoadSceneNow("Test");
  engine.Tick(mg::test::kFrame);
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine));

  SDL_RWops* rw = SDL_RWFromFile(MG_ASSETS_DIR "/sprites/bg_game.svg", "rb");
  ASSERT_TRUE(rw);
  SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, 720, 1280));
  // IMG_LoadSizedSVG_RW does not close its source, so the caller does.
  SDL_RWclose(rw);
  ASSERT_TRUE(raster);
  int wrong = 0;
  for (int y = 0; y < 1280 && wrong < 5; ++y)
    for (int x = 0; x < 720 && wrong < 5; ++x) {
      Rgba want = PixelAt(raster.get(), x, y), got = PixelAt(headless.surface(), x, y);
      if (!got.Near(want, 0)) {
        ++wrong;
        ADD_FAILURE() << "(" << x << ", " << y << "): " << got << ", not " << want;
      }
    }

  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  // Asked with false and true at the end, the cache answers with bands and no texture; the later
  // call leaves both at their defaults and gets a texture.
  auto kept = sprites.Raster("bg_game", 720, 1280, false, true);
  ASSERT_TRUE(kept && kept->banded);
  EXPECT_FALSE(kept->texture);
  // Less than 1843200 bytes, half of a full raster. This has to be measured before the whole copy
  // below is requested.
  EXPECT_LT(sprites.rasterBytes(), size_t(720) * 1280 * 4 / 2);
  auto whole = sprites.Raster("bg_game", 720, 1280);
  ASSERT_TRUE(whole && whole->texture);
  EXPECT_EQ(whole->w, 720);
  EXPECT_EQ(whole->h, 1280);
}

}  // namespace
}  // namespace mg::backend
