#include "platform/backend/sdl/WindowBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/backend/PixelProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "support/Frame.h"
#include "support/window_xvfb.h"

// Libraries that the GL driver loads stay mapped until exit, so that leak
// reports from inside them name the library and tests/lsan.supp can match it.
extern "C" int dlclose(void*) { return 0; }

namespace mg::backend {
namespace {

struct BackRecorder : Component {
  MG_COMPONENT(BackRecorder)
 public:
  int* ups = nullptr;
  void Update() override {
    // Counts releases, not presses, so one tap of Escape gives one count however many frames the
    // key is down. The pointer has no null check and must be set before the first Update.
    if (Input::GetKeyUp(KeyCode::Escape)) ++*ups;
  }
};

// A button in the middle of the canvas, a few labels and world sprites.
void DemoScene(Scene& s, int* clicks, int* backUps) {
  s.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0xeaf2fb);
  for (int i = 0; i < 5; ++i) {
    GameObject& o = s.CreateObject("Tile" + std::to_string(i));
    o.localPosition = {-2.5f + 1.25f * i, -4, 0};
    o.localRotation = 15.f * i;
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = "tile_" + std::to_string(i + 1);
  }
  GameObject& canvas = ui::MakeCanvas(s);
  ui::MakeText(canvas, "Title", "Window test", {0, -500}, {600, 100}, 56).bold = true;
  // 360 x 120 canvas units around the centre. The click tests rely on this place and size.
  Button& b = ui::MakeButton(canvas, "TapMe", "button_green", "Tap me", {0, 0}, {360, 120}, 44);
  b.SetOnClick("Tap", [clicks] { ++*clicks; });
  ui::MakeButton(canvas, "Off", "button_grey", "Disabled", {0, 180}, {360, 120}, 44).interactable =
      false;
  s.CreateObject("Back").AddComponent<BackRecorder>().ups = backUps;
}

// The X window id of the visible window with this exact title, or "".
std::string XWindowNamed(const mg::test::XvfbDisplay& x, const std::string& title) {
  // The anchors demand the whole title, and --sync blocks until a visible window matches. The
  // title goes unescaped into a quoted shell word and a regular expression, so use plain titles
  // without quotes or pattern characters.
  std::string cmd = "DISPLAY=" + x.display() + " xdotool search --sync --onlyvisible --name '^" +
                    title + "$' 2>/dev/null";
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return {};
  char line[64] = {};
  // Only the first line is read, so if several windows share the title the first id wins.
  bool got = fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  std::string id = got ? line : "";
  while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
  return id;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.ok()) << xvfb_.error();
    ASSERT_FALSE(mg::test::XvfbDisplay::FindProgram("xdotool").empty())
        << "xdotool is not installed";
    // The builder writes to the counters through this fixture. The scene is loaded here but not
    // ticked, so each test decides when its first frame runs.
    engine_.RegisterScene("Demo", [this](Scene& s) { DemoScene(s, &clicks_, &backUps_); });
    engine_.LoadSceneNow("Demo");
    engine_.AddFocusListener([this](bool f) { focus_.push_back(f); });
  }

  // Runs frames until `done` holds; false if it never did within the frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    // Events are pumped before the tick so that input is seen in the same frame, and the condition
    // is tested after the frame is presented. The delays alone make 300 frames last at least 1.5
    // s, which gives the X server time to deliver. With a condition that never holds, this simply
    // runs maxFrames frames.
    for (int i = 0; i < maxFrames; ++i) {
      window_.PumpEvents(engine_);
      engine_.Tick(mg::test::kFrame);
      window_.Present(engine_);
      if (done()) return true;
      SDL_Delay(5);
    }
    return false;
  }

  std::string Xdo(const std::string& args) { return "xdotool " + args + " >/dev/null 2>&1"; }

  // Declared before the window because members are destroyed in reverse order: the window goes
  // first, then the engine, and the display last.
  mg::test::XvfbDisplay xvfb_;
  Engine engine_;
  WindowBackend window_;
  int clicks_ = 0;
  int backUps_ = 0;
  std::vector<bool> focus_;
};

TEST_F(WindowTest, ClickEscapeAndFocusReachTheEngine) {
  std::string error;
  WindowOptions options;
  options.title = "mindgym-window-test";
  ASSERT_TRUE(window_.Open(options, &error)) << error;
  EXPECT_TRUE(window_.softwareRenderer()) << window_.rendererName();  // no GPU under Xvfb
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.window(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  RunUntil([] { return false; }, 10);
  std::string id = XWindowNamed(xvfb_, options.title);
  ASSERT_FALSE(id.empty());

  // The button sits at the canvas centre: (270, 480) in the 540 x 960 window.
  ASSERT_EQ(xvfb_.Run(Xdo("mousemove --window " + id + " 270 480 click 1")), 0);
  EXPECT_TRUE(RunUntil([&] { return clicks_ == 1; }));
  // A click beside the button does nothing.
  ASSERT_EQ(xvfb_.Run(Xdo("mousemove --window " + id + " 20 480 click 1")), 0);
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(clicks_, 1);

  // Resized to 800 x 600 the canvas is letterboxed: 337.5 x 600 at x = 231.25.
  SDL_SetWindowSize(window_.window(), 800, 600);
  RunUntil([&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    return w == 800 && h == 600;
  });
  ASSERT_EQ(xvfb_.Run(Xdo("mousemove --window " + id + " 400 300 click 1")), 0);
  EXPECT_TRUE(RunUntil([&] { return clicks_ == 2; }));
  ASSERT_EQ(xvfb_.Run(Xdo("mousemove --window " + id + " 100 300 click 1")), 0);
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(clicks_, 2);
  mg::test::TempFolder dir;
  ASSERT_TRUE(window_.Screenshot(dir / "resized.png", &error)) << error;
  SurfacePtr shot = test::ReadPng(dir / "resized.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 800);
  test::Rgba bar{SceneRenderer::kBarColor.r, SceneRenderer::kBarColor.g,
                 SceneRenderer::kBarColor.b};
  EXPECT_TRUE(test::PixelAt(shot.get(), 100, 300).Near(bar, 0));
  EXPECT_TRUE(test::PixelAt(shot.get(), 240, 20).Near(test::FromHex(0xeaf2fb), 2));

  ASSERT_EQ(xvfb_.Run(Xdo("windowfocus --sync " + id)), 0);
  ASSERT_EQ(xvfb_.Run(Xdo("key Escape")), 0);
  EXPECT_TRUE(RunUntil([&] { return backUps_ == 1; }));

  // Another window takes the focus, then ours gets it back.
  SDL_Window* other = SDL_CreateWindow("other-window", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
  ASSERT_NE(other, nullptr) << SDL_GetError();
  RunUntil([] { return false; }, 10);
  std::string otherId = XWindowNamed(xvfb_, "other-window");
  ASSERT_FALSE(otherId.empty());
  ASSERT_EQ(xvfb_.Run(Xdo("windowfocus --sync " + otherId)), 0);
  EXPECT_TRUE(RunUntil([&] { return !focus_.empty(); }));
  ASSERT_EQ(xvfb_.Run(Xdo("windowfocus --sync " + id)), 0);
  EXPECT_TRUE(RunUntil([&] { return focus_.size() >= 2; }));
  EXPECT_EQ(focus_, (std::vector<bool>{false, true}));
  SDL_DestroyWindow(other);

  // Closing the window ends the run.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(window_.window());
  SDL_PushEvent(&close);
  EXPECT_FALSE(window_.PumpEvents(engine_));
}

TEST_F(WindowTest, WindowShowsWhatTheHeadlessSurfaceShows) {
  struct Case {
    RendererChoice renderer;
    double maxMeanDifference;
  };
  // The GL renderer filters and blends a little differently.
  const Case cases[] = {{RendererChoice::Software, 0.05}, {RendererChoice::Accelerated, 1.5}};
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  mg::test::TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer == RendererChoice::Software ? "software" : "accelerated");
    std::string error;
    WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.renderer = c.renderer;
    ASSERT_TRUE(window_.Open(options, &error)) << error;
    EXPECT_EQ(window_.softwareRenderer(), c.renderer == RendererChoice::Software);
    window_.PumpEvents(engine_);
    window_.Present(engine_);
    ASSERT_TRUE(window_.Screenshot(dir / "window.png", &error)) << error;
    SurfacePtr shot = test::ReadPng(dir / "window.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 720);
    ASSERT_EQ(shot->h, 1280);
    double sum = 0;
    for (int y = 0; y < 1280; ++y) {
      for (int x = 0; x < 720; ++x) {
        test::Rgba a = test::PixelAt(shot.get(), x, y), b = test::PixelAt(headless.surface(), x, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    }
    double mean = sum / (720.0 * 1280 * 3);
    EXPECT_LT(mean, c.maxMeanDifference) << window_.rendererName();
    window_.Close();
  }
}

// An explicit choice beats the environment variable, which only decides for Auto.
TEST_F(WindowTest, RendererFollowsTheOptionThenTheEnvironment) {
  struct Case {
    RendererChoice option;
    const char* env;  // null: unset
    bool software;
  };
  const Case cases[] = {
      {RendererChoice::Auto, nullptr, true},  // Xvfb has no GPU: GL would be llvmpipe
      {RendererChoice::Auto, "accelerated", false},
      {RendererChoice::Auto, "software", true},
      {RendererChoice::Software, "accelerated", true},
      {RendererChoice::Accelerated, "software", false},
  };
  const char* old = std::getenv("MINDGYM_RENDERER");
  // Copied because setenv may invalidate the pointer that getenv returned. Afterwards the old
  // pointer only tells whether the variable was set.
  std::string kept = old ? old : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.option) << " " << (c.env ? c.env : "unset"));
    if (c.env) {
      setenv("MINDGYM_RENDERER", c.env, 1);
    } else {
      unsetenv("MINDGYM_RENDERER");
    }
    std::string error;
    WindowOptions options;
    options.renderer = c.option;
    ASSERT_TRUE(window_.Open(options, &error)) << error;
    EXPECT_EQ(window_.softwareRenderer(), c.software) << window_.rendererName();
    EXPECT_EQ(window_.rendererName() == "software", c.software) << window_.rendererName();
    window_.Close();
  }
  if (old) {
    setenv("MINDGYM_RENDERER", kept.c_str(), 1);
  } else {
    unsetenv("MINDGYM_RENDERER");
  }
}

// Works on the driver's description alone, so it needs neither the fixture nor a display.
TEST(WindowBackend, RecognisesGlDriversThatDrawInSoftware) {
  const std::pair<const char*, bool> cases[] = {
      {"Mesa llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Mesa softpipe", true},
      {"Mesa Software Rasterizer", true},
      {"Intel Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA Corporation NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (auto [name, software] : cases) EXPECT_EQ(IsSoftwareGl(name), software) << name;
}

// Open succeeds but Present is never called, so there is no picture to save. The call must fail
// and explain why.
TEST_F(WindowTest, ScreenshotBeforeAnyFrameIsAnError) {
  std::string error;
  ASSERT_TRUE(window_.Open({}, &error)) << error;
  mg::test::TempFolder dir;
  EXPECT_FALSE(window_.Screenshot(dir / "none.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace mg::backend
