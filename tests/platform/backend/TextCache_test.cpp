/*
 * Checks which requests share a texture in TextCache, how it breaks and shrinks text, and that its
 * memory stays bounded. The tests build their own cache over the fixture's renderer and the fonts
 * in the assets folder, then look at the textures, sizes or lines it returns. The comparisons of
 * sizes hold a much used cache against a newly made one, so state left behind by earlier requests
 * shows up. The colour test alone draws onto the fixture's surface and reads its pixels.
 */
#include "platform/backend/sdl/TextCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {
namespace {

class TextCacheTest : public testing::Test {
 protected:
  TextCacheTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
  // Declared before renderer_ because the renderer is created from it and must be destroyed first.
  SurfacePtr surface_;
  RendererPtr renderer_;
};

TEST_F(TextCacheTest, SameRequestGivesTheSameTexture) {
  TextCache cache(renderer_.get(), std::filesystem::path(MG_ASSETS_DIR) / "fonts");
  TextRequest base{"Level 12", 40, false};
  const TextTexture* first = cache.Get(base);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(base)->texture, first->texture);
  EXPECT_EQ(cache.textureCount(), 1u);

  struct Variant {
    const char* what;
    TextRequest request;
  };
  // Each variant differs from base in one field, so a field left out of the cache's comparison
  // would make that row return the base texture.
  const Variant variants[] = {
      {"other string", {"Level 13", 40, false}},
      {"other size", {"Level 12", 41, false}},
      {"bold", {"Level 12", 40, true}},
      {"wrapped", {"Level 12", 40, false, 80}},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.what);
    const TextTexture* t = cache.Get(v.request);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->texture, cache.Get(base)->texture);
  }
  // Empty text has no texture, so callers must be ready for null.
  EXPECT_EQ(cache.Get({"", 40}), nullptr);
}

TEST_F(TextCacheTest, WrapsWordsToTheWidthAndBreaksLongWords) {
  TextCache cache(renderer_.get(), std::filesystem::path(MG_ASSETS_DIR) / "fonts");
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // A width of 0 means no limit, leaving just the newlines to break lines. The space at a wrap is
  // dropped, giving "one two" and "three", while an empty line between two newlines is kept.
  const Case cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"one two three", 10000, {"one two three"}},
      {"one two three", 130, {"one two", "three"}},
      {"tap\n\nthen go", 10000, {"tap", "", "then go"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.width));
    EXPECT_EQ(cache.Lines(c.text, 30, false, c.width), c.lines);
  }
  // A word wider than the box is cut into pieces that each fit.
  std::string word(16, 'a');
  auto pieces = cache.Lines("go " + word, 30, false, 100);
  // More than two entries means "go" plus at least two pieces of the long word. The word starts on
  // a fresh line and does not fill the space after "go".
  ASSERT_GT(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "go");
  std::string joined;
  for (size_t i = 1; i < pieces.size(); ++i) {
    joined += pieces[i];
    EXPECT_EQ(cache.Lines(pieces[i], 30, false, 100), std::vector<std::string>{pieces[i]});
    // Pieces are as long as they can be: one more letter makes any but the last spill onto a
    // second line. The last needs room for one more, so this depends on font and width: with 4
    // letters to a line, 16 would divide evenly and the last piece would be full too.
    EXPECT_EQ(cache.Lines(pieces[i] + "a", 30, false, 100).size(), i + 1 < pieces.size() ? 2u : 1u);
  }
  EXPECT_EQ(joined, word);
}

TEST_F(TextCacheTest, BestFitShrinksDownToHalfTheSize) {
  TextCache cache(renderer_.get(), std::filesystem::path(MG_ASSETS_DIR) / "fonts");
  struct Case {
    const char* what;
    TextRequest request;
    // Shrinking stops at half the requested size, so a request for 40 never goes below 20, and
    // text that still does not fit is returned at 20 rather than refused.
    int minSize, maxSize;
  };
  const Case cases[] = {
      {"fits as is", {"Hi", 40, false, 0, TextHAlign::Center, 400, 100}, 40, 40},
      {"too wide", {"A rather long label", 40, false, 0, TextHAlign::Center, 250, 100}, 20, 39},
      {"cannot fit even at half",
       {"Far too long to ever fit here", 40, false, 0, TextHAlign::Center, 40, 10},
       20,
       20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TextTexture* t = cache.Get(c.request);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->pixelSize, c.minSize);
    EXPECT_LE(t->pixelSize, c.maxSize);
    // Picks the cases that shrink and end up fitting, here "too wide" with its range of 20 to 39.
    // At the lower limit the text may remain wider than the box, so its width is not checked.
    if (c.minSize < 40 && c.maxSize < 40 && c.minSize != c.maxSize) {
      EXPECT_LE(t->w, c.request.fitWidth);
    }
  }
}

// One font per face is resized as asked: text of any size, asked for in any order (and
// after shrinking to fit tried other sizes), comes out as from a font opened at its size.
TEST_F(TextCacheTest, SizesAskedInAnyOrderRenderAsAFreshFontWould) {
  const std::filesystem::path fonts = std::filesystem::path(MG_ASSETS_DIR) / "fonts";
  TextCache shared(renderer_.get(), fonts);
  // The order makes each face jump between sizes, bold from 40 to 22 to 64, and the second request
  // tries several sizes while fitting.
  const TextRequest requests[] = {
      {"Level 20", 40, true},
      {"A rather long label", 40, false, 0, TextHAlign::Center, 250, 100},
      {"Level 20", 22, true},
      {"Remaining: 24", 32, false},
      {"Level 20", 64, true},
      {"Remaining: 24", 31, false},
  };
  for (const TextRequest& r : requests) {
    SCOPED_TRACE(r.text + " at " + std::to_string(r.pixelSize));
    const TextTexture* got = shared.Get(r);
    // Made anew for each request, so its font has not been resized for any earlier text.
    TextCache fresh(renderer_.get(), fonts);
    const TextTexture* want = fresh.Get(r);
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->pixelSize, want->pixelSize);
    EXPECT_EQ(got->w, want->w);
    EXPECT_EQ(got->h, want->h);
  }
  // The line height of a face stays its own while the face is resized for other text.
  float spacing = shared.LineSpacing(true);
  // Draws at another size between the two readings of the line spacing, so a value taken from the
  // font's current size would change.
  shared.Get({"Level 9", 18, true});
  TextCache fresh(renderer_.get(), fonts);
  EXPECT_FLOAT_EQ(shared.LineSpacing(true), fresh.LineSpacing(true));
  EXPECT_FLOAT_EQ(spacing, fresh.LineSpacing(true));
}

TEST_F(TextCacheTest, MemoryStaysWithinTheBudgetOverManyStrings) {
  const size_t budget = 256 * 1024;
  TextCache cache(renderer_.get(), std::filesystem::path(MG_ASSETS_DIR) / "fonts", budget);
  for (int i = 0; i < 3000; ++i) {
    const TextTexture* t = cache.Get({"Time " + std::to_string(i), 48});
    ASSERT_NE(t, nullptr);
    // Checked after each request, so the cache has to make room as it goes, not at some later
    // cleanup.
    ASSERT_LE(cache.textureBytes(), budget);
  }
  EXPECT_LT(cache.textureCount(), 3000u);
}

// Tinting white text at draw time costs SDL a slow per-pixel path, so the colour is
// rendered into the texture and is part of what the cache tells apart.
TEST_F(TextCacheTest, TextIsRenderedInItsOwnColour) {
  TextCache cache(renderer_.get(), std::filesystem::path(MG_ASSETS_DIR) / "fonts");
  TextRequest red{"H", 48, true};
  // The colour is packed as 0xRRGGBB, as the expected values below confirm.
  red.rgb = 0xFF0000;
  TextRequest blue = red;
  blue.rgb = 0x0000FF;
  const TextTexture* r = cache.Get(red);
  const TextTexture* b = cache.Get(blue);
  ASSERT_TRUE(r && b);
  EXPECT_NE(r->texture, b->texture);
  EXPECT_EQ(cache.Get(red)->texture, r->texture);
  for (auto [tex, want] : {std::pair{r, SDL_Color{255, 0, 0, 255}}, {b, {0, 0, 255, 255}}}) {
    // Wiped for each colour, or the first letter's pixels would remain under the second.
    SDL_FillRect(surface_.get(), nullptr, 0);
    SDL_Rect d{0, 0, tex->w, tex->h};
    SDL_RenderCopy(renderer_.get(), tex->texture, nullptr, &d);
    SDL_RenderFlush(renderer_.get());
    int solid = 0;
    SDL_LockSurface(surface_.get());
    // The texture may be larger than the 64 by 64 surface; the limit keeps the reads inside it.
    for (int y = 0; y < std::min(64, tex->h); ++y)
      for (int x = 0; x < std::min(64, tex->w); ++x) {
        Uint8 cr, cg, cb;
        // The pitch is in bytes and a pixel takes 4, so dividing by 4 gives the row's step in
        // pixels.
        Uint32 px = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_GetRGB(px, surface_->format, &cr, &cg, &cb);
        // Counts exact matches only: smoothed edge pixels are mixed with the black behind them,
        // while the solid strokes of the letter must carry the pure colour.
        if (cr == want.r && cg == want.g && cb == want.b) ++solid;
      }
    SDL_UnlockSurface(surface_.get());
    EXPECT_GT(solid, 50);
  }
}

}  // namespace
}  // namespace mg::backend
