#pragma once

// Rasterised SVG sprites at the sizes drawn, kept within a budget; the scene renderer asks it.

#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/BandedPicture.h"
#include "platform/backend/sdl/LruCache.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/Math.h"

namespace mg::backend {

// Nine-slice borders of a stretched sprite, in SVG user units (which are
// canvas pixels at scale 1): left, top, right, bottom.
struct SpriteSlice {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteInfo {
  Vec2 size;  // natural size in SVG user units
  std::optional<SpriteSlice> slice;
  // Whether every raster made so far has no transparent pixel; unknown before the first.
  std::optional<bool> opaque;
  // Small art of one colour throughout (a plain square stretched over the screen):
  // drawn as a filled rectangle, which costs no raster and no scaling.
  std::optional<SDL_Color> flat;
};

struct SpriteRaster {
  // Null when the raster is kept banded only.
  SDL_Texture* texture = nullptr;
  const BandedPicture* banded = nullptr;
  int w = 0, h = 0;
  // The part of the w x h raster that `texture` holds: a turned raster keeps only what shows,
  // without the see-through corners around it.
  SDL_Rect shows{0, 0, 0, 0};
  // Drawn without blending: copying is far cheaper than blending in software.
  bool opaque = false;
  // Nine-slice art: the one colour of its middle piece (cut by SliceCuts), if it has one.
  std::optional<SDL_Color> middle;
  // Nine-slice art whose middle piece has rows of one colour each (a vertical gradient).
  bool middleRowsAlike = false;
  // Nine-slice art whose edge pieces are alike along their length: the top and bottom ones
  // have rows of one colour each, the left and right ones columns.
  bool edgesAlike = false;
};

// Where the pieces of nine-slice art meet along one axis: `origin`, `a` in from it,
// `b` in from the end, and the end at `origin + length`; on whole pixels when `whole`.
// Borders longer than the length together meet halfway.
std::array<float, 4> SliceCuts(float origin, float length, float a, float b, bool whole);

// The art of assets/sprites: SVG files rasterised at the pixel size they are
// drawn at, kept per (name, size) within a memory budget.
class SpriteCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(64) << 20;
  static constexpr uint32_t kUntinted = 0xFFFFFF;

  // Textures are made in `outputFormat`'s channel order (with alpha where the
  // art has any), so that drawing needs no channel swapping.
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir,
              size_t budgetBytes = kDefaultBudget,
              Uint32 outputFormat = SDL_PIXELFORMAT_ARGB8888);

  // Null when the sprite's file is missing or broken; the first failure for
  // a name is logged, later ones are quiet.
  const SpriteInfo* Info(const std::string& name);

  // The sprite rasterised to fit `width` x `height` pixels at its own aspect
  // (the raster may be narrower or lower than asked). `grey` gives the
  // desaturated look of disabled buttons. `bandedOk`: the caller draws the raster
  // whole and 1:1, so large opaque art may come banded only (a raster already
  // kept as a texture stays one).
  // `tint` (0xRRGGBB) is multiplied into the pixels once: SDL tints a picture as it
  // draws through a slow per-pixel path.
  // `step`: a raster for art whose scale animates, one of the steps it goes through;
  // forgotten soon after it is last used (ReleaseStepsUnusedSince).
  std::optional<SpriteRaster> Raster(const std::string& name, int width, int height,
                                     bool grey = false, bool bandedOk = false,
                                     uint32_t tint = kUntinted, bool step = false);

  // The sprite stretched to exactly `width` x `height` pixels, for art drawn at
  // another aspect than its own: drawn 1:1, with no scaling every frame.
  std::optional<SpriteRaster> StretchedRaster(const std::string& name, int width, int height,
                                              bool grey = false, uint32_t tint = kUntinted);

  // The sprite stretched to `width` x `height` pixels, mirrored as asked and
  // then turned clockwise by `degrees`, rasterised anti-aliased into its
  // bounding box (SDL's software rotation leaves stepped edges). Forgotten soon after it is
  // last used, as a step is.
  std::optional<SpriteRaster> RotatedRaster(const std::string& name, int width, int height,
                                            int degrees, bool flipX, bool flipY);

  // Forgets the raster RotatedRaster made for these arguments, unless this frame used it:
  // art that starts to turn is drawn from its upright raster from then on.
  void ReleaseRotated(const std::string& name, int width, int height, int degrees, bool flipX,
                      bool flipY, uint64_t frame);

  size_t rasterCount() const { return rasters_.size(); }
  size_t rasterBytes() const { return rasters_.cost(); }
  // Marks the start of a drawn frame; rasters remember the last frame that used them.
  void BeginFrame(uint64_t frame) { rasters_.SetStamp(frame); }
  // Forgets the rasters no frame has used since `frame` (a screen left behind).
  void ReleaseUnusedSince(uint64_t frame) { rasters_.EraseOlderThan(frame); }
  // Forgets the steps of animating art that no frame has used since `frame`.
  void ReleaseStepsUnusedSince(uint64_t frame) {
    rasters_.EraseOlderThanIf(frame, [](const Key&, const Entry& e) { return e.step; });
  }
  void SetBudget(size_t bytes) { rasters_.SetBudget(bytes); }

 private:
  struct Source {
    bool ok = false;
    std::string svg;
    std::string content;  // what lies inside the root element
    Rect viewBox;         // the user coordinate system
    SpriteInfo info;
  };
  struct Key {
    std::string name;
    int w, h;
    bool grey;
    int degrees = 0;
    int flip = 0;
    bool stretched = false;
    uint32_t tint = kUntinted;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    TexturePtr texture;
    std::unique_ptr<BandedPicture> banded;
    int w, h;
    bool opaque;
    std::optional<SDL_Color> middle;
    bool middleRowsAlike = false, edgesAlike = false;
    bool step = false;  // only ever asked for as a step, or turned: let go soon after use
    SDL_Rect shows{0, 0, w, h};
    SpriteRaster view() const {
      return {texture.get(), banded.get(), w,      h,         shows,
              opaque,        middle,       middleRowsAlike, edgesAlike};
    }
  };

  // Rasters are at most this many pixels across and down (before turning).
  static constexpr int kLargestRaster = 4096;
  // What RotatedRaster keeps its raster under, the size kept within kLargestRaster.
  static Key RotatedKey(const std::string& name, int width, int height, int degrees, bool flipX,
                        bool flipY);
  Source& Load(const std::string& name);
  // Keeps SDL_image's raster (bands of rows, top to bottom; a null band when it
  // failed) as a texture, or banded when `bandedOk` and that saves memory. `step`: let go
  // soon after its last use.
  std::optional<SpriteRaster> Make(const Key& key, Source& src, std::vector<SurfacePtr> bands,
                                   bool bandedOk = false, bool step = false);
  void LoadSlices();

  SDL_Renderer* renderer_;
  Uint32 opaqueFormat_, alphaFormat_;
  std::filesystem::path dir_;
  std::unordered_map<std::string, SpriteSlice> slices_;
  std::unordered_map<std::string, Source> sources_;
  LruCache<Key, Entry, KeyHash> rasters_;
};

// Natural size of an SVG document from its width and height (or viewBox).
std::optional<Vec2> SvgSize(const std::string& svg);
// The viewBox of an SVG document, if it has one.
std::optional<Rect> SvgViewBox(const std::string& svg);

}  // namespace mg::backend
