#include "platform/backend/sdl/SdlHandles.h"

#include <vector>

namespace mg::backend {
namespace {

// Drawing happens on one thread; these belong to it.
thread_local int deferDepth = 0;
thread_local std::vector<SDL_Texture*> deferred;

}  // namespace

void DestroyTexture(SDL_Texture* texture) {
  if (!texture) return;
  if (deferDepth > 0) {
    deferred.push_back(texture);
  } else {
    SDL_DestroyTexture(texture);
  }
}

DeferTextureDestruction::DeferTextureDestruction() { ++deferDepth; }

DeferTextureDestruction::~DeferTextureDestruction() {
  if (--deferDepth > 0) return;
  std::vector<SDL_Texture*> dying;
  dying.swap(deferred);
  for (SDL_Texture* t : dying) SDL_DestroyTexture(t);
}

}  // namespace mg::backend
