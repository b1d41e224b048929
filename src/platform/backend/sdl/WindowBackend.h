#pragma once

// The game's window: SDL window and renderer, the frame's input and drawing; App runs it.

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/InputEvents.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/Engine.h"

namespace mg::backend {

enum class RendererChoice {
  // Accelerated, unless the GL driver renders in software (llvmpipe,
  // softpipe) or there is no GPU: then SDL's software renderer, which costs
  // far less CPU. MINDGYM_RENDERER=software|accelerated forces either.
  Auto,
  Software,
  Accelerated,
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "mindgym";
  RendererChoice renderer = RendererChoice::Auto;
  std::filesystem::path assetsDir;  // empty: AssetsDir()
};

// A resizable desktop (or mobile) window that shows the engine's frames
// letterboxed and feeds it the player's input.
class WindowBackend {
 public:
  WindowBackend() = default;
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool Open(const WindowOptions& options, std::string* error);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }

  // Hands the pending events to the engine: pointer, back key, focus.
  // False once the window has been closed.
  bool PumpEvents(Engine& engine);
  // Draws the engine's current frame and shows it.
  void Present(const Engine& engine);
  // Runs `work` once, right after the first frame is on screen: for what that frame
  // does not need, so that the window shows sooner.
  void AfterFirstPresent(std::function<void()> work) { afterFirst_ = std::move(work); }
  // Sleeps until the next frame is due at `targetFps` (<= 0: 60).
  void PaceFrame(int targetFps);
  // The frame last presented (drawn again from the same engine, which must
  // still be alive), as a PNG of the window's pixel size.
  bool Screenshot(const std::filesystem::path& png, std::string* error);
  bool Screenshot(const Engine& engine, const std::filesystem::path& png, std::string* error);
  // Real time in seconds.
  double Now() const;

  bool softwareRenderer() const { return software_; }
  // SDL's name of the renderer in use ("software", "opengl", ...).
  std::string rendererName() const;
  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  SceneRenderer* sceneRenderer() const { return scene_.get(); }

 private:
  bool Create(const WindowOptions& options, bool software, std::string* error);

  bool videoStarted_ = false;
  bool open_ = false;
  bool software_ = false;
  bool shownOnce_ = false;
  std::function<void()> afterFirst_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  InputEvents input_;
  const Engine* lastEngine_ = nullptr;
  double nextFrame_ = 0;
};

// Whether the GL driver behind an accelerated renderer draws in software.
bool IsSoftwareGl(const std::string& glRenderer);

}  // namespace mg::backend
