#pragma once

#include <SDL2/SDL.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/backend/sdl/SdlHandles.h"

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

// A PNG file read back as RGBA pixels; null when it cannot be read.
inline SurfacePtr ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32,
                                              SDL_PIXELFORMAT_RGBA32));
  if (!s || !png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return s;
}

}  // namespace mg::backend::test
