#include "platform/backend/sdl/PixelFormats.h"

#include <algorithm>

#include "platform/backend/sdl/DrawList.h"

namespace mg::backend {

Uint32 OutputFormatOf(SDL_Renderer* renderer) {
  SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
  // SDL also answers UNKNOWN when the query fails, so that case and a missing window share the
  // fallback below.
  Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : format;
}

Uint32 OpaqueFormatFor(Uint32 outputFormat) {
  switch (outputFormat) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return outputFormat;
    // A 16-bit output such as RGB565 ends here, so the result always has four bytes per pixel.
    default:
      return SDL_PIXELFORMAT_ARGB8888;
  }
}

Uint32 AlphaFormatFor(Uint32 outputFormat) {
  switch (outputFormat) {
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return outputFormat;
    // RGB888 lands here too: ARGB8888 keeps its colour channels in place and uses the spare top
    // byte for alpha.
    default:
      return SDL_PIXELFORMAT_ARGB8888;
  }
}

bool IsOpaque(SDL_Surface* s) {
  if (!s || !s->format) return false;
  if (s->format->Amask == 0) return true;
  // The scan below reads whole 32-bit pixels, so other sizes with an alpha mask count as not
  // opaque.
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 amask = s->format->Amask;
  bool opaque = true;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

SDL_Rect ShowingPart(const void* pixels, int pitch, int w, int h, Uint32 alphaMask) {
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x) {
      if ((row[x] & alphaMask) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
  }
  if (x1 <= x0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Color Modulate(SDL_Color a, SDL_Color b) {
  return {Uint8(a.r * b.r / 255), Uint8(a.g * b.g / 255), Uint8(a.b * b.b / 255),
          Uint8(a.a * b.a / 255)};
}

std::optional<SDL_Color> FlatColor(SDL_Surface* s) {
  if (!s) return {};
  return FlatColor(s, {0, 0, s->w, s->h});
}

namespace {

// Calls `read(row)` with a function giving row y of `part` (y in surface rows, the row's first
// pixel at part.x), the surface locked; false without calling it when `part` cannot be read.
template <class Read>
bool ReadRows(SDL_Surface* s, SDL_Rect part, Read&& read) {
  if (!s || !s->format || s->format->BytesPerPixel != 4 || part.w <= 0 || part.h <= 0 ||
      part.x < 0 || part.y < 0 || part.x + part.w > s->w || part.y + part.h > s->h)
    return false;
  SDL_LockSurface(s);
  read([&](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) +
           part.x;
  });
  SDL_UnlockSurface(s);
  return true;
}

}  // namespace

std::optional<SDL_Color> FlatColor(SDL_Surface* s, SDL_Rect part) {
  Uint32 first = 0;
  bool flat = true;
  const bool read = ReadRows(s, part, [&](auto row) {
    first = *row(part.y);
    for (int y = part.y; y < part.y + part.h && flat; ++y)
      flat = std::all_of(row(y), row(y) + part.w, [&](Uint32 p) { return p == first; });
  });
  if (!read || !flat) return {};
  SDL_Color c;
  SDL_GetRGBA(first, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool RowsAlike(SDL_Surface* s, SDL_Rect part) {
  bool alike = true;
  const bool read = ReadRows(s, part, [&](auto row) {
    for (int y = part.y; y < part.y + part.h && alike; ++y) {
      const Uint32* pixels = row(y);
      alike = std::all_of(pixels, pixels + part.w, [&](Uint32 p) { return p == pixels[0]; });
    }
  });
  return read && alike;
}

bool ColumnsAlike(SDL_Surface* s, SDL_Rect part) {
  bool alike = true;
  const bool read = ReadRows(s, part, [&](auto row) {
    for (int y = part.y + 1; y < part.y + part.h && alike; ++y)
      alike = std::equal(row(y), row(y) + part.w, row(part.y));
  });
  return read && alike;
}

namespace {

// The SVG rasteriser gives ABGR; turning it into ARGB in place spares a
// second copy of a screen-sized picture; the pixels then read as `to` (the
// surface's own format no longer describes them). False for another pair.
bool SwapRedBlue(SDL_Surface* s, Uint32 to) {
  Uint32 from = s->format->format;
  bool pair = (from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_ARGB8888) ||
              (from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_ABGR8888);
  // These targets ignore the top byte, so the same swap serves and the old alpha may stay there.
  bool opaquePair = (from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_RGB888) ||
                    (from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_BGR888);
  if (!pair && !opaquePair) return false;
  if (SDL_LockSurface(s) != 0) return false;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      // Alpha and green stay while the outer colours trade places: 0x80112233 becomes 0x80332211.
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  SDL_UnlockSurface(s);
  return true;
}

}  // namespace

TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format) {
  return MakeTexture(renderer, std::vector<SDL_Surface*>{surface}, format);
}

TexturePtr MakeTexture(SDL_Renderer* renderer, const std::vector<SDL_Surface*>& bands,
                       Uint32 format) {
  if (bands.empty()) return nullptr;
  int w = bands[0] ? bands[0]->w : 0, h = 0;
  for (SDL_Surface* band : bands) {
    if (!band || band->w != w) return nullptr;
    h += band->h;
  }
  TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!texture) return nullptr;
  int top = 0;
  for (SDL_Surface* band : bands) {
    if (band->h == 0) continue;
    SurfacePtr converted;
    SDL_Surface* pixels = band;
    if (band->format->format != format && !SwapRedBlue(band, format)) {
      converted.reset(SDL_ConvertSurfaceFormat(band, format, 0));
      if (!converted) return nullptr;
      pixels = converted.get();
    }
    SDL_Rect rows{0, top, w, band->h};
    SDL_LockSurface(pixels);
    int rc = SDL_UpdateTexture(texture.get(), &rows, pixels->pixels, pixels->pitch);
    SDL_UnlockSurface(pixels);
    if (rc != 0) return nullptr;
    top += band->h;
  }
  StampPixels(texture.get());
  return texture;
}

}  // namespace mg::backend
