#include "platform/backend/sdl/PngCapture.h"

#include <SDL2/SDL_image.h>

#include "platform/backend/sdl/SdlHandles.h"

namespace mg::backend {
namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& png, std::string* error) {
  if (!surface) return Fail(error, "nothing to save");
  if (IMG_SavePNG(surface, png.c_str()) != 0)
    return Fail(error, "cannot write " + png.string() + ": " + IMG_GetError());
  return true;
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
