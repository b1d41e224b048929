#include "platform/backend/sdl/SceneRenderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backend/PixelProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/Log.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg::backend {
namespace {

using test::FromHex;
using test::PixelAt;
using test::Rgba;

constexpr unsigned kBackground = 0x204060;
constexpr unsigned kGreen = 0x00c000;
constexpr unsigned kBlue = 0x2040ff;

// Loads a scene built by `build` into a fresh engine.
class SceneFixture : public testing::Test {
 protected:
  void Load(std::function<void(Scene&)> build) {
    engine_.RegisterScene("Test", std::move(build));
    engine_.LoadSceneNow("Test");
    engine_.Tick(1 / 60.0);
  }
  Engine engine_;
};

void AddCamera(Scene& s) {
  s.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(kBackground);
}

// A world sprite, a plain image, three bars half filled (plain, simple sprite,
// nine-slice sprite) and a text.
void SmallScene(Scene& s) {
  AddCamera(s);
  GameObject& box = s.CreateObject("Box");
  box.localPosition = {0, 3, 0};
  box.localRotation = 45;
  auto& sr = box.AddComponent<SpriteRenderer>();
  sr.sprite = "overlay";
  sr.size = {2, 2};
  sr.color = {1, 0, 0, 1};

  GameObject& canvas = ui::MakeCanvas(s);
  ui::MakeImage(canvas, "Plain", "", {-250, 300}, {200, 100}, Color::Hex(kGreen));
  const char* bars[] = {"", "overlay", "white_round"};
  for (int i = 0; i < 3; ++i) {
    Image& bar = ui::MakeImage(canvas, "Bar" + std::to_string(i), bars[i], {0, 420.f + 60 * i},
                               {400, 40}, Color::Hex(kBlue));
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.5f;
  }
  Text& t = ui::MakeText(canvas, "Title", "Hello", {0, -500}, {600, 100}, 60, {1, 1, 0, 1});
  t.bold = true;
}

TEST_F(SceneFixture, ScreenshotShowsWorldCanvasAndHalfFilledBars) {
  Load(SmallScene);
  mg::test::TempFolder dir;
  HeadlessBackend headless;
  std::string error;
  ASSERT_TRUE(headless.Screenshot(engine_, dir / "shot.png", &error)) << error;
  SurfacePtr shot(IMG_Load((dir / "shot.png").c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  ASSERT_EQ(shot->w, 720);
  ASSERT_EQ(shot->h, 1280);

  struct Probe {
    const char* what;
    int x, y;
    Rgba expected;
  };
  const Probe probes[] = {
      {"no letterbox: top-left corner is the camera background", 0, 0, FromHex(kBackground)},
      {"no letterbox: bottom-right corner", 719, 1279, FromHex(kBackground)},
      {"rotated sprite centre", 360, 340, {255, 0, 0}},
      {"rotated sprite point", 360, 340 - 130, {255, 0, 0}},
      {"unrotated square's corner is outside the diamond", 360 + 90, 340 + 90,
       FromHex(kBackground)},
      {"plain image", 110, 940, FromHex(kGreen)},
      {"plain image edge", 12, 892, FromHex(kGreen)},
      {"outside the plain image", 215, 940, FromHex(kBackground)},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(PixelAt(shot.get(), p.x, p.y).Near(p.expected, 3)) << PixelAt(shot.get(), p.x, p.y);
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    int y = 640 + 420 + 60 * i;
    for (int x : {200, 300, 356})
      EXPECT_TRUE(PixelAt(shot.get(), x, y).Near(FromHex(kBlue), 3))
          << x << " " << PixelAt(shot.get(), x, y);
    for (int x : {364, 450, 540})
      EXPECT_TRUE(PixelAt(shot.get(), x, y).Near(FromHex(kBackground), 3))
          << x << " " << PixelAt(shot.get(), x, y);
  }

  // The text is crisp (fully covered pixels are exactly yellow) and stays in its box.
  int solid = 0;
  for (int y = 90; y < 190; ++y)
    for (int x = 60; x < 660; ++x)
      if (PixelAt(shot.get(), x, y).Near({255, 255, 0}, 2)) ++solid;
  EXPECT_GT(solid, 500);
  for (int x = 0; x < 720; ++x) {
    EXPECT_TRUE(PixelAt(shot.get(), x, 85).Near(FromHex(kBackground), 0));
    EXPECT_TRUE(PixelAt(shot.get(), x, 195).Near(FromHex(kBackground), 0));
  }
}

TEST_F(SceneFixture, LetterboxKeepsEverythingInsideTheCanvasArea) {
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& big = s.CreateObject("Big");
    big.AddComponent<SpriteRenderer>().sprite = "overlay";
    big.GetComponent<SpriteRenderer>()->size = {30, 30};  // far wider than the view
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeImage(canvas, "Wide", "", {0, 0}, {2000, 200}, Color::Hex(kGreen));
  });
  HeadlessBackend headless(800, 600);
  ASSERT_TRUE(headless.Draw(engine_));
  SDL_Surface* s = headless.surface();
  Rgba bar{SceneRenderer::kBarColor.r, SceneRenderer::kBarColor.g, SceneRenderer::kBarColor.b};
  struct Probe {
    int x, y;
    Rgba expected;
  };
  // The canvas is 337.5 x 600 at x = 231.25.
  const Probe probes[] = {
      {100, 300, bar},
      {229, 10, bar},
      {571, 590, bar},
      {799, 300, bar},
      {234, 10, {255, 255, 255}},
      {566, 590, {255, 255, 255}},
      {240, 300, FromHex(kGreen)},
      {560, 300, FromHex(kGreen)},
      {400, 352, {255, 255, 255}},  // the 200 px high image is 93.75 px high here
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_TRUE(PixelAt(s, p.x, p.y).Near(p.expected, 3)) << PixelAt(s, p.x, p.y);
  }
}

TEST_F(SceneFixture, ButtonStateChangesItsLook) {
  Button* normal = nullptr;
  Button* pressed = nullptr;
  Button* disabled = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    Color c{0.2f, 0.4f, 1.f, 1.f};
    normal = &ui::MakeButton(canvas, "A", "", "", {-200, 0}, {100, 100});
    pressed = &ui::MakeButton(canvas, "B", "", "", {0, 0}, {100, 100});
    disabled = &ui::MakeButton(canvas, "C", "button_blue", "", {200, 0}, {100, 100});
    for (Button* b : {normal, pressed, disabled}) b->gameObject().GetComponent<Image>()->color = c;
  });
  HeadlessBackend headless;
  pressed->pressed = true;
  disabled->interactable = false;
  ASSERT_TRUE(headless.Draw(engine_));
  Rgba a = PixelAt(headless.surface(), 160, 640);
  Rgba b = PixelAt(headless.surface(), 360, 640);
  Rgba c = PixelAt(headless.surface(), 560, 640);
  EXPECT_TRUE(a.Near({51, 102, 255}, 2)) << a;
  EXPECT_LT(b.b, a.b);
  EXPECT_GT(b.b, a.b * 0.7);
  EXPECT_EQ(c.r, c.g) << c;  // grey
  EXPECT_EQ(c.g, c.b) << c;
}

// Art folder with the real fonts and a few bad sprites.
class BadArt : public SceneFixture {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "sprites");
    fs::copy(fs::path(MG_ASSETS_DIR) / "fonts", dir_.path() / "fonts");
    std::ofstream(dir_ / "sprites/garbage.svg") << "this is not an svg";
    std::ofstream(dir_ / "sprites/sizeless.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                                 << "<rect width=\"5\" height=\"5\"/></svg>";
    std::ofstream(dir_ / "sprites/sprites.json") << "{ broken";
  }
  mg::test::TempFolder dir_;
};

TEST_F(BadArt, UnusableSpriteLogsOnceAndDrawsAPlaceholder) {
  for (const char* name : {"no_such_sprite", "garbage", "sizeless"}) {
    SCOPED_TRACE(name);
    Engine engine;
    engine.RegisterScene("Bad", [&](Scene& s) {
      GameObject& canvas = ui::MakeCanvas(s);
      ui::MakeImage(canvas, "Broken", name, {0, 0}, {200, 200});
      GameObject& w = s.CreateObject("WorldBroken");
      w.localPosition = {0, 4, 0};
      w.AddComponent<SpriteRenderer>().sprite = name;
    });
    engine.LoadSceneNow("Bad");
    Log::StartCapture();
    HeadlessBackend headless(720, 1280, dir_.path());
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(headless.Draw(engine));
    std::string log = Log::Captured();
    Log::StopCapture();
    std::string quoted = "'" + std::string(name) + "'";
    size_t count = 0;
    for (size_t at = log.find(quoted); at != std::string::npos; at = log.find(quoted, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << log;
    for (auto [x, y] : {std::pair{360, 640}, std::pair{360, 240}}) {
      Rgba p = PixelAt(headless.surface(), x, y);
      EXPECT_GT(p.r, 180) << p;
      EXPECT_LT(p.g, 80) << p;
      EXPECT_GT(p.b, 140) << p;
    }
  }
}

TEST_F(SceneFixture, MissingFontLogsOnceAndShowsWhereTheTextWouldBe) {
  mg::test::TempFolder dir;
  std::filesystem::copy(std::filesystem::path(MG_ASSETS_DIR) / "sprites", dir / "sprites");
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeText(canvas, "Label", "Some words", {0, 0}, {600, 100}, 50, Color::White());
  });
  Log::StartCapture();
  HeadlessBackend headless(720, 1280, dir.path());
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(headless.Draw(engine_));
  std::string log = Log::Captured();
  Log::StopCapture();
  EXPECT_NE(log.find("DejaVuSans.ttf"), std::string::npos) << log;
  EXPECT_EQ(log.find("DejaVuSans.ttf"), log.rfind("DejaVuSans.ttf")) << log;
  Rgba p = PixelAt(headless.surface(), 360, 640);
  EXPECT_FALSE(p.Near(FromHex(kBackground), 10)) << p;
}

}  // namespace
}  // namespace mg::backend
