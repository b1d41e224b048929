#pragma once

// Owning pointers for SDL objects.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace mg::backend {

// Destroys the texture now, or when the innermost DeferTextureDestruction ends.
void DestroyTexture(SDL_Texture* texture);

// Textures let go of while a frame is recorded stay alive until it has been drawn: the
// frame's draw list still points at them, and no new texture may take an old one's address
// meanwhile.
class DeferTextureDestruction {
 public:
  DeferTextureDestruction();
  ~DeferTextureDestruction();
  DeferTextureDestruction(const DeferTextureDestruction&) = delete;
  DeferTextureDestruction& operator=(const DeferTextureDestruction&) = delete;
};

// Owning pointers for SDL objects.
struct SdlDeleter {
  void operator()(SDL_Texture* t) const { DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace mg::backend
