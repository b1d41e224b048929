#pragma once

// Draws scenes without a window, for screenshots and tests; the same pixels on every run.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg::backend {

// Drawing without a window: SDL's software renderer into a plain surface,
// which needs no display and gives the same pixels on every run. Nothing is
// set up or drawn until a frame is asked for, so headless runs stay fast.
class HeadlessBackend {
 public:
  explicit HeadlessBackend(int width = int(kCanvasWidth), int height = int(kCanvasHeight),
                           std::filesystem::path assetsDir = {});
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Draws the current frame and writes it as a PNG.
  bool Screenshot(const Engine& engine, const std::filesystem::path& png, std::string* error);
  // Draws the current frame into surface().
  bool Draw(const Engine& engine, std::string* error = nullptr);

  // The last drawn frame (ARGB8888); null before the first draw.
  SDL_Surface* surface() const { return surface_.get(); }
  // Null before the first draw.
  SceneRenderer* sceneRenderer() const { return scene_.get(); }

 private:
  bool Start(std::string* error);

  int width_, height_;
  std::filesystem::path assetsDir_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace mg::backend
