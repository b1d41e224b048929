#include "platform/backend/sdl/WindowBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/PngCapture.h"
#include "platform/core/Log.h"

namespace mg::backend {
namespace {

constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlRenderer = 0x1F01;

// Returns false so that callers can report and return in one statement; `error` may be null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Case is ignored, and an empty variable counts as unset. An unknown value is logged and treated
// as Auto.
RendererChoice FromEnvironment() {
  const char* env = std::getenv("MINDGYM_RENDERER");
  if (!env || !*env) return RendererChoice::Auto;
  std::string v = Lower(env);
  if (v == "software") return RendererChoice::Software;
  if (v == "accelerated") return RendererChoice::Accelerated;
  Log::Error("window: MINDGYM_RENDERER must be 'software' or 'accelerated', not '" +
             std::string(env) + "'");
  return RendererChoice::Auto;
}

// The GL strings of the current context (the GL renderer makes its own current).
std::string CurrentGlDriver() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return {};
  std::string out;
  // A string can be null, for instance without a current context, and is then left out; the result
  // may be empty.
  for (unsigned what : {kGlVendor, kGlRenderer})
    if (const unsigned char* s = get(what))
      out += std::string(reinterpret_cast<const char*>(s)) + " ";
  return out;
}

// On Linux a GPU shows as a DRM device; without one GL can only be Mesa in software.
bool NoGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  // The error_code overload does not throw; a failed lookup counts as no GPU.
  std::error_code ec;
  return !std::filesystem::exists("/dev/dri", ec);
#else
  return false;
#endif
}

}  // namespace

// Matches lower-case fragments anywhere in the text, so "Mesa llvmpipe" is software. An empty
// string is not, which leaves an unidentified driver on the accelerated path.
bool IsSoftwareGl(const std::string& glRenderer) {
  std::string s = Lower(glRenderer);
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
    if (s.find(name) != std::string::npos) return true;
  return false;
}

WindowBackend::~WindowBackend() { Close(); }

// Can be called repeatedly or before any Open. The scene goes before the renderer it draws with,
// and the renderer before its window.
void WindowBackend::Close() {
  scene_.reset();
  renderer_.reset();
  window_.reset();
  lastEngine_ = nullptr;
  open_ = false;
  // SDL counts starts of a subsystem, so only a start made by Open is given back.
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user also lets SDL release what it set up on the side (D-Bus).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  videoStarted_ = false;
}

// Replaces any earlier window and renderer, so Open can call it again to switch modes. On failure
// it may leave a window without a renderer, which Open's Close removes.
bool WindowBackend::Create(const WindowOptions& o, bool software, std::string* error) {
  scene_.reset();
  renderer_.reset();
  window_.reset();
  // Without this SDL backs a software window with a GL texture and pays the GL cost anyway.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Sizes of zero or less are raised to one pixel.
  window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, o.width), std::max(1, o.height), flags));
  if (!window_) return Fail(error, std::string("cannot create the window: ") + SDL_GetError());
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                     software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED));
  if (!renderer_) return Fail(error, std::string("cannot create the renderer: ") + SDL_GetError());
  software_ = software;
  return true;
}

bool WindowBackend::Open(const WindowOptions& o, std::string* error) {
  Close();
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail(error, std::string("cannot start SDL video: ") + SDL_GetError());
  videoStarted_ = true;
  RendererChoice choice = o.renderer == RendererChoice::Auto ? FromEnvironment() : o.renderer;
  bool ok = false;
  if (choice == RendererChoice::Auto && NoGpu()) choice = RendererChoice::Software;
  if (choice == RendererChoice::Software) {
    ok = Create(o, true, error);
  } else {
    ok = Create(o, false, error);
    if (ok && choice == RendererChoice::Auto) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_.get(), &info);
      std::string name = info.name ? info.name : "";
      if ((info.flags & SDL_RENDERER_SOFTWARE) || name.rfind("opengl", 0) == 0) {
        std::string driver = name.rfind("opengl", 0) == 0 ? CurrentGlDriver() : "";
        if ((info.flags & SDL_RENDERER_SOFTWARE) || IsSoftwareGl(driver)) {
          Log::Info("window: GL draws in software (" + driver + "), using SDL's software renderer");
          ok = Create(o, true, error);
        }
      }
    }
    if (!ok && choice == RendererChoice::Auto) ok = Create(o, true, error);
  }
  if (!ok) {
    Close();
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_.get(), o.assetsDir);
  // A software window keeps its pixels between frames: only what changed is drawn again.
  scene_->SetIncremental(software_);
  open_ = true;
  shownOnce_ = false;
  nextFrame_ = 0;
  return true;
}

std::string WindowBackend::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return {};
  return info.name;
}

bool WindowBackend::PumpEvents(Engine& engine) {
  if (!window_) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  Letterbox box = FitCanvas(float(w), float(h));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Shown again, uncovered or resized: the window's pixels are drawn whole.
    if (e.type == SDL_WINDOWEVENT && scene_) scene_->Invalidate();
    if (!input_.Apply(e, engine, box, {float(w), float(h)}, SDL_GetWindowID(window_.get())))
      open_ = false;
  }
  return open_;
}

void WindowBackend::Present(const Engine& engine) {
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  // An unchanged frame is not presented: the window still shows it.
  if (scene_->Draw(engine, w, h) || !shownOnce_) SDL_RenderPresent(renderer_.get());
  lastEngine_ = &engine;
  if (!shownOnce_) {
    shownOnce_ = true;
    // The monotonic clock lets a benchmark time the launch from outside.
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    Log::Info("window: first frame shown, monotonic " + std::to_string(ns) + " ns");
    if (auto work = std::move(afterFirst_)) {
      afterFirst_ = nullptr;
      work();
    }
  }
}

// Draws the last engine anew, so the picture shows its present state rather than the frame last
// seen.
bool WindowBackend::Screenshot(const std::filesystem::path& png, std::string* error) {
  if (!lastEngine_) return Fail(error, "no frame has been shown yet");
  return Screenshot(*lastEngine_, png, error);
}

bool WindowBackend::Screenshot(const Engine& engine, const std::filesystem::path& png,
                               std::string* error) {
  if (!renderer_) return Fail(error, "the window is not open");
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  // The pixels are read before presenting: after it the back buffer is undefined.
  scene_->Invalidate();
  scene_->Draw(engine, w, h);
  bool ok = SaveRendererPng(renderer_.get(), png, error);
  SDL_RenderPresent(renderer_.get());
  lastEngine_ = &engine;
  return ok;
}

// Seconds from an arbitrary origin; only differences mean anything. The frequency is fixed while
// the system runs, so it is read once.
double WindowBackend::Now() const {
  static const double frequency = double(SDL_GetPerformanceFrequency());
  return double(SDL_GetPerformanceCounter()) / frequency;
}

// At 60 fps the period is 16.7 ms. If a frame was due at 10.000 s and it is now 10.005, the next
// is due at 10.0167 and the sleep is 11.7 ms, so small delays do not add up. At 10.020 the delay
// exceeds a period, and the schedule restarts from now with a full period of sleep. A target of
// zero or less means 60.
void WindowBackend::PaceFrame(int targetFps) {
  double period = 1.0 / (targetFps > 0 ? targetFps : 60);
  double now = Now();
  // After a long frame the schedule starts afresh instead of rushing to catch up.
  if (nextFrame_ == 0 || now - nextFrame_ > period) nextFrame_ = now;
  nextFrame_ += period;
  if (nextFrame_ > now)
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
}

}  // namespace mg::backend
