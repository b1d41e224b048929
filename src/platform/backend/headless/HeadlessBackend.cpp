/*
 * Renders engine frames into a memory surface and can save them as PNG. Screenshot goes through
 * Draw, and Draw through Start, which builds the surface, then the renderer on it, then the scene
 * on that renderer.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/sdl/PngCapture.h"

namespace mg::backend {

HeadlessBackend::HeadlessBackend(int width, int height, std::filesystem::path assetsDir)
    : width_(width), height_(height), assetsDir_(std::move(assetsDir)) {}

// The scene renderer holds textures of the renderer: it goes first.
HeadlessBackend::~HeadlessBackend() {
  scene_.reset();
  renderer_.reset();
}

bool HeadlessBackend::Start(std::string* error) {
  // The scene is made last, so having one means all three exist; after a failure it is still null
  // and the next call tries again.
  if (scene_) return true;
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    if (error) *error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
    surface_.reset();
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_.get(), assetsDir_, surface_->format->format);
  return true;
}

bool HeadlessBackend::Draw(const Engine& engine, std::string* error) {
  if (!Start(error)) return false;
  scene_->Draw(engine, width_, height_);
  // SDL may queue draw commands; without the flush SavePng could read pixels the frame has not
  // reached.
  SDL_RenderFlush(renderer_.get());
  return true;
}

bool HeadlessBackend::Screenshot(const Engine& engine, const std::filesystem::path& png,
                                 std::string* error) {
  return Draw(engine, error) && SavePng(surface_.get(), png, error);
}

}  // namespace mg::backend
