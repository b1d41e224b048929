#include "platform/backend/sdl/PngCapture.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL_image.h>
#else
#include <png.h>
#endif

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/FileIo.h"

namespace mg::backend {
namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

#ifndef __EMSCRIPTEN__
// The PNG of `surface` in memory: red, green, blue and, when the surface has one, alpha.
// False with the reason in `why`.
bool EncodePng(SDL_Surface* surface, std::string* out, std::string* why) {
  const bool alpha = surface->format->Amask != 0;
  SurfacePtr rows(
      SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
  if (!rows) return Fail(why, SDL_GetError());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(rows->w);
  image.height = png_uint_32(rows->h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Asked once for the size, then written.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rows->pixels, rows->pitch, nullptr)) {
    out->resize(size);
    if (png_image_write_to_memory(&image, out->data(), &size, 0, rows->pixels, rows->pitch,
                                  nullptr)) {
      out->resize(size);
      return true;
    }
  }
  png_image_free(&image);
  return Fail(why, image.message);
}
#else

// An SDL stream that appends to a string: the PNG is encoded in memory and then written with
// every step checked, since SDL's file streams do not report a failure that only shows when the
// file is closed (a full disk).
SDL_RWops* StringWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered; the encoder writes straight through.
    if (offset == 0 && whence != RW_SEEK_SET)
      return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    return SDL_SetError("seek is not supported");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

bool EncodePng(SDL_Surface* surface, std::string* out, std::string* why) {
  SDL_RWops* rw = StringWriter(out);
  if (!rw || IMG_SavePNG_RW(surface, rw, /*freedst=*/1) != 0) return Fail(why, IMG_GetError());
  return true;
}
#endif

}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& png, std::string* error) {
  if (!surface) return Fail(error, "nothing to save");
  std::string bytes, why;
  if (!EncodePng(surface, &bytes, &why))
    return Fail(error, "cannot encode " + png.string() + ": " + why);
  return WriteWholeFile(png, bytes, error);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* error) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return Fail(error, std::string("no frame to capture: ") + SDL_GetError());
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!shot) return Fail(error, std::string("cannot capture: ") + SDL_GetError());
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
      0)
    return Fail(error, std::string("cannot read the frame: ") + SDL_GetError());
  return SavePng(shot.get(), png, error);
}

}  // namespace mg::backend
