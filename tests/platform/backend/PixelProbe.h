/*
 * Reads single pixels from an SDL surface as plain colour values, for tests to compare within a
 * tolerance and print.
 */
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ostream>

namespace mg::backend::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
  // Alpha is not compared.
  bool Near(Rgba o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
  }
  friend std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

// There is no bounds check, so the point must lie on the surface.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  // Starts at zero because formats under 32 bits fill only some of its bytes.
  Uint32 value = 0;
  SDL_memcpy(&value, p, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

inline Rgba FromHex(unsigned rgb) {
  return {int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255};
}

}  // namespace mg::backend::test
