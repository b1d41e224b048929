#pragma once

// A background picture kept as only the pixels that need keeping; the sprite cache uses it.

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backend/sdl/DrawList.h"
#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {

// An opaque picture kept as only the pixels that need keeping. A screen's
// background is mostly a vertical gradient under a few shapes: in most rows
// everything outside a short span is one colour. Those colours are filled; the
// spans are kept as textures, one per band of neighbouring rows. Drawn 1:1 it
// gives the same pixels as the whole picture copied, for a fraction of its memory.
class BandedPicture {
 public:
  // Pictures smaller than this are kept whole: what banding saves would not matter.
  static constexpr long kMinPixels = 1L << 16;

  // The banded form of an opaque picture given as surfaces of one width and
  // format, top to bottom, with textures in `textureFormat`; null when it
  // would not keep at most half of the pixels.
  static std::unique_ptr<BandedPicture> From(SDL_Renderer* renderer,
                                             const std::vector<SDL_Surface*>& parts,
                                             Uint32 textureFormat);

  // Draws the picture with its top left at (x, y), its colours multiplied by
  // `color` (its alpha fades it).
  void Draw(SDL_Renderer* renderer, int x, int y, SDL_Color color) const;
  // The same draws added to a frame's list, inside `clip`.
  void Record(DrawList& list, int x, int y, SDL_Color color, SDL_Rect clip) const;

  int w() const { return w_; }
  int h() const { return h_; }
  size_t bytes() const;
  size_t fillCount() const { return fills_.size(); }
  size_t bandCount() const { return bands_.size(); }

 private:
  struct Fill {
    SDL_Rect rect;
    SDL_Color color;
  };
  struct Band {
    SDL_Rect rect;
    TexturePtr texture;
  };
  int w_ = 0, h_ = 0;
  std::vector<Fill> fills_;
  std::vector<Band> bands_;
};

}  // namespace mg::backend
