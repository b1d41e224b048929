#include "platform/backend/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/backend/PixelProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/Log.h"
#include "platform/settings/TempFolder.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "support/Frame.h"

namespace mg::backend {
namespace {

using test::FromHex;
using test::PixelAt;
using test::Rgba;

// Written as 0xRRGGBB and far enough apart that the small tolerances below cannot mix them up.
constexpr unsigned kBackground = 0x204060;
constexpr unsigned kGreen = 0x00c000;
constexpr unsigned kBlue = 0x2040ff;

// Loads a scene built by `build` into a fresh engine.
class SceneFixture : public testing::Test {
 protected:
  // The scene has to be registered under its name before it can be loaded. The tick means that
  // tests draw a scene that has already lived through a frame.
  void Load(std::function<void(Scene&)> build) {
    engine_.RegisterScene("Test", std::move(build));
    engine_.LoadSceneNow("Test");
    engine_.Tick(mg::test::kFrame);
  }
  Engine engine_;
};

// Sets the colour that the probes take for "nothing drawn here".
void AddCamera(Scene& s) {
  s.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(kBackground);
}

// A world sprite, a plain image, three bars half filled (plain, simple sprite,
// nine-slice sprite) and a text.
void SmallScene(Scene& s) {
  AddCamera(s);
  GameObject& box = s.CreateObject("Box");
  box.localPosition = {0, 3, 0};
  // Turned by 45 degrees, the 200 px square is a diamond reaching 141 px from its centre (360,
  // 340). A point 130 px above the centre is inside only when it is turned, and one 90 px off in
  // both directions only when it is not.
  box.localRotation = 45;
  auto& sr = box.AddComponent<SpriteRenderer>();
  sr.sprite = "overlay";
  sr.size = {2, 2};
  // The overlay art draws white without a tint, so this red is the colour expected on screen.
  sr.color = {1, 0, 0, 1};

  GameObject& canvas = ui::MakeCanvas(s);
  ui::MakeImage(canvas, "Plain", "", {-250, 300}, {200, 100}, Color::Hex(kGreen));
  // An empty sprite name gives a plain rectangle.
  const char* bars[] = {"", "overlay", "white_round"};
  for (int i = 0; i < 3; ++i) {
    Image& bar = ui::MakeImage(canvas, "Bar" + std::to_string(i), bars[i], {0, 420.f + 60 * i},
                               {400, 40}, Color::Hex(kBlue));
    bar.type = ImageType::Filled;
    // Each bar spans x from 160 to 560, so half a fill ends at 360.
    bar.fillAmount = 0.5f;
  }
  // The box covers x from 60 to 660 and y from 90 to 190.
  Text& t = ui::MakeText(canvas, "Title", "Hello", {0, -500}, {600, 100}, 60, {1, 1, 0, 1});
  t.bold = true;
}

TEST_F(SceneFixture, ScreenshotShowsWorldCanvasAndHalfFilledBars) {
  Load(SmallScene);
  mg::test::TempFolder dir;
  HeadlessBackend headless;
  std::string error;
  ASSERT_TRUE(headless.Screenshot(engine_, dir / "shot.png", &error)) << error;
  SurfacePtr shot = test::ReadPng(dir / "shot.png");
  ASSERT_TRUE(shot);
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
    // 30 units are 3000 px, more than the canvas in both directions, so only clipping keeps it out
    // of the bars.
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
  // The canvas ends at x = 568.75: 229 and 571 are just inside the bars, 234 and 566 just inside
  // the canvas. The green image reaches about 47 px below the middle, to y = 347, so row 352 shows
  // the white sprite again.
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_TRUE(PixelAt(s, p.x, p.y).Near(p.expected, 3)) << PixelAt(s, p.x, p.y);
  }
}

TEST_F(SceneFixture, ButtonStateChangesItsLook) {
  // Filled in while the scene is built, and used after Load to change the states.
  Button* normal = nullptr;
  Button* pressed = nullptr;
  Button* disabled = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    Color c{0.2f, 0.4f, 1.f, 1.f};
    normal = &ui::MakeButton(canvas, "A", "", "", {-200, 0}, {100, 100});
    pressed = &ui::MakeButton(canvas, "B", "", "", {0, 0}, {100, 100});
    disabled = &ui::MakeButton(canvas, "C", "button_blue", "", {200, 0}, {100, 100});
    // All three get the same colour, so a difference on screen comes from the button's state or
    // its sprite.
    for (Button* b : {normal, pressed, disabled}) b->gameObject().GetComponent<Image>()->color = c;
  });
  HeadlessBackend headless;
  // The states are set on the components directly, with no input involved.
  pressed->pressed = true;
  disabled->interactable = false;
  ASSERT_TRUE(headless.Draw(engine_));
  // The button centres lie at 360 - 200, 360 and 360 + 200.
  Rgba a = PixelAt(headless.surface(), 160, 640);
  Rgba b = PixelAt(headless.surface(), 360, 640);
  Rgba c = PixelAt(headless.surface(), 560, 640);
  // 0.2, 0.4 and 1 of 255 are 51, 102 and 255: a button at rest shows its colour unchanged.
  EXPECT_TRUE(a.Near({51, 102, 255}, 2)) << a;
  EXPECT_LT(b.b, a.b);
  // Pressed is darker, yet still above 70 percent of the normal blue.
  EXPECT_GT(b.b, a.b * 0.7);
  EXPECT_EQ(c.r, c.g) << c;  // grey
  EXPECT_EQ(c.g, c.b) << c;
}

// Bounds of the pixels that differ from `background` inside `area`.
SDL_Rect InkBounds(SDL_Surface* s, SDL_Rect area, Rgba background) {
  // The limits start out reversed, so the first differing pixel sets all four. If x1 is still -1
  // at the end nothing was found, and the result is an empty rectangle.
  int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (!PixelAt(s, x, y).Near(background, 8)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // Both ends are included, so a single pixel has a width of 3 - 3 + 1 = 1.
  return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SceneFixture, ImagesKeepCornersAspectAndClip) {
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& canvas = ui::MakeCanvas(s);
    // Nine-slice: 400 x 100 keeps the 24-unit corner radius of white_round.
    ui::MakeImage(canvas, "Sliced", "white_round", {0, -500}, {400, 100});
    // Scaled (as during a scale tween) the borders scale with it: 200 x 50 at (260, 515).
    ui::MakeImage(canvas, "Scaled", "white_round", {0, -100}, {400, 100}).gameObject().localScale =
        {0.5f, 0.5f, 1};
    // preserveAspect: a 120 x 160 card in a 300 x 160 box is 120 wide, centred.
    ui::MakeImage(canvas, "Card", "card_back", {0, -300}, {300, 160}).preserveAspect = true;
    // A scroll view 200 high clips its content, which is 600 high.
    GameObject& view = ui::MakeRect(canvas, "View", {0, 200}, {400, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    // The view covers y from 740 to 940, while its content would reach from 540 to 1140. The
    // probes at 735 and 945 would be green without the clip.
    Image& content = ui::MakeImage(view, "Content", "", {0, 0}, {400, 600}, Color::Hex(kGreen));
    scroll.content = Handle<GameObject>(&content.gameObject());
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SDL_Surface* shot = headless.surface();
  Rgba bg = FromHex(kBackground), white{255, 255, 255};
  struct Probe {
    const char* what;
    int x, y;
    Rgba expected;
  };
  const Probe probes[] = {
      {"sliced: corner pixel is rounded off", 161, 91, bg},
      {"sliced: past the corner radius the edge is straight", 190, 92, white},
      {"sliced: middle", 360, 140, white},
      {"scaled sliced: corner pixel is rounded off", 261, 516, bg},
      {"scaled sliced: past the smaller radius the edge is straight", 280, 516, white},
      {"scaled sliced: right end", 455, 540, white},
      {"scaled sliced: beyond its scaled size", 465, 540, bg},
      {"clipped content: inside the view", 360, 745, FromHex(kGreen)},
      {"clipped content: above the view", 360, 735, bg},
      {"clipped content: below the view", 360, 945, bg},
  };
  // The sliced image starts at (160, 90), so x = 190 is 30 px in and past its 24 px corner. At
  // half scale the radius is 12 and the image starts at (260, 515), so x = 280 is past that corner
  // too.
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(PixelAt(shot, p.x, p.y).Near(p.expected, 6)) << PixelAt(shot, p.x, p.y);
  }
  // The search area is wider than the 300 px box, so a stretched card would be measured at its
  // full width. Kept in shape, it starts at 360 - 60 = 300.
  SDL_Rect card = InkBounds(shot, {150, 250, 420, 180}, bg);
  EXPECT_NEAR(card.w, 120, 2);
  EXPECT_NEAR(card.x, 300, 2);
}

// A turned nine-slice image (a button shaking after a wrong tap) is one
// piece: no lines of the background show through between its slices.
TEST_F(SceneFixture, TurnedNineSliceArtHasNoSeams) {
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeImage(canvas, "Turned", "white_round", {0, 0}, {400, 100}).gameObject().localRotation =
        8;
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SDL_Surface* shot = headless.surface();
  // Points well inside the turned rectangle (centre 360, 640), along both
  // axes of the image, which cross every slice border.
  const float a = 8 * 3.14159265f / 180;
  int seams = 0;
  // Stays 30 px from the short ends and 20 px from the long edges, so blended borders are not
  // taken for seams. The step of 2 gives 171 x 31 = 5301 points.
  for (int u = -170; u <= 170; u += 2)
    for (int v = -30; v <= 30; v += 2) {
      // Turning by +8 degrees is counter-clockwise on screen (y down).
      float x = 360 + u * std::cos(a) + v * std::sin(a);
      // For u = 100 and v = 0 the point is about (459, 626): the right-hand side of the image is
      // raised.
      float y = 640 - u * std::sin(a) + v * std::cos(a);
      if (!PixelAt(shot, int(std::lround(x)), int(std::lround(y))).Near({255, 255, 255}, 8))
        ++seams;
    }
  EXPECT_EQ(seams, 0);
}

TEST_F(SceneFixture, TextFollowsItsAlignment) {
  struct Case {
    TextAlign align;
    int side;  // -1 left or top, 0 middle, 1 right or bottom
    int vside;
  };
  const Case cases[] = {
      {TextAlign::UpperLeft, -1, -1}, {TextAlign::MiddleCenter, 0, 0},
      {TextAlign::LowerRight, 1, 1},  {TextAlign::MiddleLeft, -1, 0},
      {TextAlign::UpperRight, 1, -1}, {TextAlign::LowerCenter, 0, 1},
  };
  for (const auto& c : cases) {
    // Each alignment gets an engine of its own, so there is no text from an earlier case on the
    // surface.
    Engine engine;
    engine.RegisterScene("T", [&](Scene& s) {
      AddCamera(s);
      GameObject& canvas = ui::MakeCanvas(s);
      // The box is 600 x 400 at (60, 440).
      ui::MakeText(canvas, "T", "Wide", {0, 0}, {600, 400}, 50, Color::White()).alignment = c.align;
    });
    engine.LoadSceneNow("T");
    HeadlessBackend headless;
    ASSERT_TRUE(headless.Draw(engine));
    SDL_Rect ink = InkBounds(headless.surface(), {0, 0, 720, 1280}, FromHex(kBackground));
    SCOPED_TRACE(testing::Message() << "align " << int(c.align) << " ink " << ink.x << "," << ink.y
                                    << " " << ink.w << "x" << ink.h);
    // Must come first: with nothing drawn the bounds are all zero, and the checks for left and top
    // would pass.
    ASSERT_GT(ink.w, 60);
    int cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
    // Sideways the ink has to come within 10 px of the box edges at 60 and 660. Upwards and
    // downwards 20 px are allowed, as letters do not fill the whole height of their line.
    if (c.side < 0) {
      EXPECT_LT(ink.x, 70);
    }
    if (c.side > 0) {
      EXPECT_GT(ink.x + ink.w, 650);
    }
    if (c.side == 0) {
      EXPECT_NEAR(cx, 360, 4);
    }
    if (c.vside < 0) {
      EXPECT_LT(ink.y, 460);
    }
    if (c.vside > 0) {
      EXPECT_GT(ink.y + ink.h, 820);
    }
    if (c.vside == 0) {
      EXPECT_NEAR(cy, 640, 8);
    }
    // Whatever the alignment, the ink must not leave the box sideways.
    EXPECT_GE(ink.x, 60);
    EXPECT_LE(ink.x + ink.w, 660);
  }
}

TEST_F(SceneFixture, TextMeshSitsOnItsAnchorAtItsLineHeight) {
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& o = s.CreateObject("Label");
    o.localPosition = {-3, 2, 0};  // canvas (60, 440)
    auto& tm = o.AddComponent<TextMesh>();
    tm.text = "HH";
    tm.characterSize = 1;  // a line 100 px high
    tm.anchor = TextAnchor::UpperLeft;
    tm.color = Color::White();
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SDL_Rect ink = InkBounds(headless.surface(), {0, 0, 720, 1280}, FromHex(kBackground));
  EXPECT_NEAR(ink.x, 60, 12);
  // The anchor is the top of the line and not of the letter, so a capital starts somewhat below
  // 440.
  EXPECT_GT(ink.y, 440);
  EXPECT_LT(ink.y, 470);
  // Capital H is about 0.63 of the font size, the font size about 0.86 of a line.
  EXPECT_NEAR(ink.h, 0.63 * 86, 8);
}

// Art folder with the real fonts and a few bad sprites.
class BadArt : public SceneFixture {
 protected:
  // The fonts are real, so only the art is unusable: one file that is not SVG, one SVG that states
  // no size, and a sprites.json that does not parse.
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
  // The first name has no file at all; the others match the two bad files written in SetUp.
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
    // Starts before the backend is made, so messages from its construction are caught as well.
    Log::StartCapture();
    HeadlessBackend headless(720, 1280, dir_.path());
    // An image and a world sprite over three frames make six uses of the same bad name, which may
    // log only one line.
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(headless.Draw(engine));
    std::string log = Log::Captured();
    Log::StopCapture();
    std::string quoted = "'" + std::string(name) + "'";
    size_t count = 0;
    // Counts each place where the quoted name occurs, moving on one character at a time.
    for (size_t at = log.find(quoted); at != std::string::npos; at = log.find(quoted, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << log;
    // The centres of the canvas image and of the world sprite, which sits 4 units up at y = 640 -
    // 400.
    for (auto [x, y] : {std::pair{360, 640}, std::pair{360, 240}}) {
      Rgba p = PixelAt(headless.surface(), x, y);
      // The placeholder is a strong pink: much red and blue, little green.
      EXPECT_GT(p.r, 180) << p;
      EXPECT_LT(p.g, 80) << p;
      EXPECT_GT(p.b, 140) << p;
    }
  }
}

TEST_F(SceneFixture, MissingFontLogsOnceAndShowsWhereTheTextWouldBe) {
  mg::test::TempFolder dir;
  // Only the sprites are copied, so the backend finds no font in this folder.
  std::filesystem::copy(std::filesystem::path(MG_ASSETS_DIR) / "sprites", dir / "sprites");
  Load([](Scene& s) {
    AddCamera(s);
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeText(canvas, "Label", "Some words", {0, 0}, {600, 100}, 50, Color::White());
    GameObject& world = s.CreateObject("WorldLabel");
    world.localPosition = {0, 4, 0};  // canvas (360, 240)
    auto& tm = world.AddComponent<TextMesh>();
    tm.text = "More words";
    tm.color = Color::White();
  });
  Log::StartCapture();
  HeadlessBackend headless(720, 1280, dir.path());
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(headless.Draw(engine_));
  std::string log = Log::Captured();
  Log::StopCapture();
  EXPECT_NE(log.find("DejaVuSans.ttf"), std::string::npos) << log;
  // The first and last mention being the same means there is exactly one. The check before it is
  // needed, because two failed searches would be equal too.
  EXPECT_EQ(log.find("DejaVuSans.ttf"), log.rfind("DejaVuSans.ttf")) << log;
  for (auto [x, y] : {std::pair{360, 640}, std::pair{360, 240}}) {
    Rgba p = PixelAt(headless.surface(), x, y);
    // Canvas text and world text must each leave some mark in place of the words.
    EXPECT_FALSE(p.Near(FromHex(kBackground), 10)) << x << "," << y << " " << p;
  }
}

// Drawn incrementally, an unchanged frame draws nothing, and a change draws again only about
// itself: what the surface then shows is what a whole redraw shows.
TEST_F(SceneFixture, AnIncrementalFrameDrawsOnlyWhatChanged) {
  Load(SmallScene);
  HeadlessBackend parts, whole;
  ASSERT_TRUE(parts.Draw(engine_));
  SceneRenderer& r = *parts.sceneRenderer();
  r.SetIncremental(true);
  const int64_t screen = 720 * 1280;
  struct Step {
    const char* what;
    std::function<void()> change;
    int64_t atLeast, atMost;
  };
  Image& bar = *engine_.activeScene()->Find("Bar2")->GetComponent<Image>();
  Text& title = *engine_.activeScene()->Find("Title")->GetComponent<Text>();
  GameObject& box = *engine_.activeScene()->Find("Box");
  for (const Step& step : {
           Step{"nothing", [] {}, 0, 0},
           Step{"a bar fills", [&] { bar.fillAmount = 0.7f; }, 1, 400 * 40 * 2},
           Step{"the title's words", [&] { title.text = "Hi"; }, 1, 720 * 130},
           Step{"a world box turns", [&] { box.localRotation = 30; }, 1, 300 * 300},
           Step{"all again", [&] { r.Invalidate(); }, screen, screen},
       }) {
    SCOPED_TRACE(step.what);
    step.change();
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(parts.Draw(engine_));
    EXPECT_GE(r.redrawnPixels(), step.atLeast);
    EXPECT_LE(r.redrawnPixels(), step.atMost);
    ASSERT_TRUE(whole.Draw(engine_));
    SDL_Surface* a = parts.surface();
    SDL_Surface* b = whole.surface();
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * a->h), 0);
  }
}

// Nothing is drawn below opaque art that covers the canvas; faded, the same art lets
// what lies below show through again.
TEST_F(SceneFixture, OpaqueFullCanvasArtHidesWhatIsBelowUntilItFades) {
  // Kept so that each step can change the alpha of the same image between draws.
  Image* cover = nullptr;
  Load([&](Scene& s) {
    AddCamera(s);
    GameObject& box = s.CreateObject("Box");
    auto& sr = box.AddComponent<SpriteRenderer>();
    sr.sprite = "overlay";
    sr.size = {4, 4};
    sr.color = {1, 0, 0, 1};
    GameObject& canvas = ui::MakeCanvas(s);
    cover = &ui::MakeImage(canvas, "Background", "bg_game", {0, 0}, {720, 1280});
    ui::MakeImage(canvas, "Above", "", {0, 300}, {100, 100}, Color::Hex(kGreen));
  });
  HeadlessBackend headless;
  struct Step {
    const char* what;
    float alpha;
  };
  Rgba art;
  // The order matters: the steps at full alpha record the art's own colour, and the faded step
  // computes its mix from it. The second step repeats the first with nothing changed, to test a
  // frame drawn after the art has been seen once.
  for (Step step : {Step{"first frame", 1}, Step{"known opaque", 1}, Step{"faded", 0.5f}}) {
    SCOPED_TRACE(step.what);
    cover->color.a = step.alpha;
    ASSERT_TRUE(headless.Draw(engine_));
    Rgba centre = PixelAt(headless.surface(), 360, 640);
    // The green image lies above the cover, so it must show at every alpha.
    EXPECT_TRUE(PixelAt(headless.surface(), 360, 940).Near(FromHex(kGreen), 2));
    if (step.alpha == 1) {
      // The red box has no green in it, so a high green value means that the cover hides it.
      EXPECT_GT(centre.g, 200) << centre;  // the art's pale colour, no red box
      art = centre;
    } else {
      // Half the red box, half the art.
      EXPECT_TRUE(centre.Near({(255 + art.r) / 2, art.g / 2, art.b / 2}, 4)) << centre;
    }
  }
}

// Art under a scale that holds still is rasterised at the size drawn (and so copied 1:1);
// while the scale changes, rasters come in steps instead of one per frame, which go soon after.
TEST_F(SceneFixture, StillScaledArtIsRasterisedAtItsSizeAndMovingArtInSteps) {
  GameObject* holder = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    holder = &ui::MakeImage(canvas, "Holder", "", {0, 0}, {10, 10}, {0, 0, 0, 0}).gameObject();
    holder->localScale = {0.35f, 0.35f, 1};
    ui::MakeImage(*holder, "Face", "circle", {0, 0}, {200, 200});
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  size_t before = sprites.rasterCount();
  // 200 x 0.35 = 70 pixels: asking for that raster finds it already made.
  ASSERT_TRUE(sprites.Raster("circle", 70, 70));
  EXPECT_EQ(sprites.rasterCount(), before);

  for (int i = 0; i < 30; ++i) {
    holder->localScale = {0.35f + 0.01f * i, 0.35f + 0.01f * i, 1};
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  EXPECT_LT(sprites.rasterCount(), before + 10);
  // Held still, it has its exact raster, and the steps it went through are gone.
  for (int i = 0; i < 24; ++i) {
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  EXPECT_EQ(sprites.rasterCount(), before + 1);
}

// A scale-in that overshoots (an OutBack ease) stays near the size it comes to rest at:
// its steps are the nearest, so going 8% past that size takes no step of twice the pixels.
TEST_F(SceneFixture, AnOvershootPastItsRestingSizeTakesNoLargerRaster) {
  GameObject* holder = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    holder = &ui::MakeImage(canvas, "Holder", "", {0, 0}, {10, 10}, {0, 0, 0, 0}).gameObject();
    holder->localScale = {0.5f, 0.5f, 1};  // 100 pixels: the circle's own size
    ui::MakeImage(*holder, "Face", "circle", {0, 0}, {200, 200});
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  const size_t before = sprites.rasterBytes();
  size_t most = before;
  for (float k : {1.02f, 1.05f, 1.08f, 1.07f, 1.04f, 1.02f, 1.01f, 1.f}) {
    holder->localScale = {0.5f * k, 0.5f * k, 1};
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
    most = std::max(most, sprites.rasterBytes());
  }
  EXPECT_LT(most - before, size_t(100 * 100 * 4)) << "a step larger than the resting raster";
}

// Art that comes to rest at one angle and then at another keeps only the raster of the angle
// it holds: a tile settling in a pile holds many angles for a moment each.
TEST_F(SceneFixture, ArtComingToRestAtANewAngleLetsTheOldAnglesRasterGo) {
  GameObject* tile = nullptr;
  Load([&](Scene& s) {
    tile = &ui::MakeImage(ui::MakeCanvas(s), "Tile", "circle", {0, 0}, {120, 120}).gameObject();
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  size_t settled = 0;
  for (float angle : {12.f, 17.f, 23.f, 31.f}) {
    SCOPED_TRACE(angle);
    tile->localRotation = angle;
    for (int i = 0; i < 16; ++i) {
      engine_.Tick(mg::test::kFrame);
      ASSERT_TRUE(headless.Draw(engine_));
    }
    if (settled == 0) settled = sprites.rasterCount();
    EXPECT_EQ(sprites.rasterCount(), settled);
  }
}

// Art held still at an angle has a raster rasterised at that angle; once it starts to turn
// it is drawn from its upright raster, and the one at the old angle goes in that same frame
// (a pile of tiles starting to tumble would otherwise hold both for every tile).
TEST_F(SceneFixture, ArtStartingToTurnLetsItsStillRasterGoAtOnce) {
  GameObject* tile = nullptr;
  Load([&](Scene& s) {
    tile = &ui::MakeImage(ui::MakeCanvas(s), "Tile", "circle", {0, 0}, {120, 120}).gameObject();
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));  // upright
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  tile->localRotation = 12;
  for (int i = 0; i < 16; ++i) {
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  const size_t still = sprites.rasterCount();  // upright, and at 12 degrees
  tile->localRotation = 14;
  engine_.Tick(mg::test::kFrame);
  ASSERT_TRUE(headless.Draw(engine_));
  EXPECT_EQ(sprites.rasterCount(), still - 1);
}

// Text scaling in (a popup's panel) is rendered in a few steps of size and scaled down
// between them, not once per frame; once still it is rendered at its own size, and the
// steps go.
TEST_F(SceneFixture, ScalingTextIsRenderedInStepsOfSize) {
  GameObject* panel = nullptr;
  Load([&](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    panel = &ui::MakeImage(canvas, "Panel", "", {0, 0}, {600, 400}, {0, 0, 0, 0}).gameObject();
    ui::MakeText(*panel, "Title", "Level Failed", {0, 0}, {560, 120}, 64, {1, 1, 1, 1});
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  TextCache& texts = headless.sceneRenderer()->texts();
  for (int i = 0; i <= 30; ++i) {
    float scale = 0.1f + 0.03f * float(i);
    panel->localScale = {scale, scale, 1};
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  EXPECT_LE(texts.textureCount(), 9u);
  for (int i = 0; i < 24; ++i) {
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  // The steps it went through are gone.
  EXPECT_EQ(texts.textureCount(), 1u);
  TextRequest still{"Level Failed", 64, false, 560, TextHAlign::Center, 0, 0, 0xFFFFFF};
  ASSERT_TRUE(texts.Get(still));
  EXPECT_EQ(texts.textureCount(), 1u);
}

// Still art whose rounded rectangle comes out a pixel narrower or wider than its raster
// is still copied 1:1: one-pixel stripes stay whole instead of two merging in a stretch.
TEST_F(SceneFixture, StillArtOffItsRasterByAPixelIsCopiedWhole) {
  namespace fs = std::filesystem;
  mg::test::TempFolder dir;
  fs::create_directories(dir / "sprites");
  fs::copy(fs::path(MG_ASSETS_DIR) / "fonts", dir.path() / "fonts");
  {
    std::ofstream svg(dir / "sprites/stripes.svg");
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="54.9" height="20">)"
        << R"(<rect width="54.9" height="20" fill="#ffffff"/>)";
    // Columns 0, 2, 4 and so on up to 54 are black, the default SVG fill, over white, so
    // neighbouring columns always differ.
    for (int x = 0; x < 55; x += 2) svg << "<rect x=\"" << x << "\" width=\"1\" height=\"20\"/>";
    svg << "</svg>";
  }
  // The canvas centre is at x = 360; the left edges fall at 400.55 and 400.45, so the
  // rectangles round to 54 and 55 pixels while both rasters are 55 wide.
  Load([](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    // 360 + 68 - 27.45 = 400.55 and the right edge is at 455.45. Rounded, these are 401 and 455,
    // which makes 54 pixels.
    ui::MakeImage(canvas, "Narrow", "stripes", {68.f, -200}, {54.9f, 20});
    // Here the edges are at 400.45 and 455.35, rounded to 400 and 455, which makes 55 pixels.
    ui::MakeImage(canvas, "Wide", "stripes", {67.9f, 200}, {54.9f, 20});
  });
  HeadlessBackend headless(720, 1280, dir.path());
  ASSERT_TRUE(headless.Draw(engine_));
  for (int y : {440, 840}) {
    SCOPED_TRACE(y == 440 ? "narrow" : "wide");
    int left = y == 440 ? 401 : 400;
    // 53 pairs compare 54 columns, the width of the narrower image.
    for (int x = left; x < left + 53; ++x) {
      Rgba a = PixelAt(headless.surface(), x, y), b = PixelAt(headless.surface(), x + 1, y);
      // Whole stripes differ by nearly 255. Two that were merged would leave neighbours alike or
      // grey.
      ASSERT_GT(std::abs(a.r - b.r), 200) << "columns " << x << " and " << x + 1 << ": " << a
                                          << ", " << b;
    }
  }
}

// Every pixel of the output, to compare two frames.
std::vector<Rgba> Pixels(SDL_Surface* s) {
  std::vector<Rgba> out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) out.push_back(PixelAt(s, x, y));
  return out;
}

int LargestDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    largest = std::max({largest, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                        std::abs(a[i].b - b[i].b)});
  return largest;
}

// A picture of one colour (the popups' dim layer) is a blended fill: no raster at all, and
// the colours it leaves are the colours its stretched raster left.
TEST_F(SceneFixture, FlatArtIsDrawnAsAFillOfItsColour) {
  Load([](Scene& s) {
    AddCamera(s);
    ui::MakeImage(ui::MakeCanvas(s), "Dim", "overlay", {0, 0}, {720, 1280},
                  {0.0625f, 0.075f, 0.165f, 0.6f});
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  EXPECT_EQ(headless.sceneRenderer()->sprites().rasterCount(), 0u);
  Rgba bg = FromHex(kBackground), dim{16, 19, 42};
  auto mix = [](int over, int under) { return int(std::lround(over * 0.6 + under * 0.4)); };
  for (auto [x, y] : {std::pair{0, 0}, {360, 640}, {719, 1279}})
    EXPECT_TRUE(PixelAt(headless.surface(), x, y)
                    .Near({mix(dim.r, bg.r), mix(dim.g, bg.g), mix(dim.b, bg.b)}, 1))
        << x << "," << y << ": " << PixelAt(headless.surface(), x, y);
}

// Art drawn at another aspect than its own is rasterised once at that size (and copied 1:1),
// not rasterised larger and scaled down every frame.
TEST_F(SceneFixture, StretchedArtIsRasterisedAtTheSizeItIsDrawn) {
  Load([](Scene& s) {
    AddCamera(s);
    ui::MakeImage(ui::MakeCanvas(s), "Wide", "circle", {0, 0}, {300, 100});
  });
  HeadlessBackend headless;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(headless.Draw(engine_));
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  EXPECT_EQ(sprites.rasterCount(), 1u);
  EXPECT_EQ(sprites.rasterBytes(), size_t(300) * 100 * 4);
  SDL_Surface* shot = headless.surface();
  // An ellipse: white along its long axis to near its ends, the background at its corners.
  for (int x : {215, 360, 505}) EXPECT_TRUE(PixelAt(shot, x, 640).Near({255, 255, 255}, 8)) << x;
  EXPECT_TRUE(PixelAt(shot, 213, 593).Near(FromHex(kBackground), 8));
}

// A world text held at an angle (a tile's number in a pile) is drawn from its turned copy and
// lets its upright pixels go; drawn upright, or turned anew, it is rendered again and looks as
// text drawn so from the start.
TEST_F(SceneFixture, TurnedWorldTextLetsItsUprightPixelsGoUntilNeeded) {
  auto scene = [](float angle) {
    return [angle](Scene& s) {
      AddCamera(s);
      GameObject& o = s.CreateObject("Label");
      o.localRotation = angle;
      auto& tm = o.AddComponent<TextMesh>();
      tm.text = "42";
      tm.characterSize = 1;
      tm.color = {1, 0.8f, 0.2f, 1};
    };
  };
  // What text turned by `angle` looks like, drawn so from its first frame.
  auto fresh = [&](float angle) {
    Engine engine;
    engine.RegisterScene("Test", scene(angle));
    engine.LoadSceneNow("Test");
    HeadlessBackend headless;
    EXPECT_TRUE(headless.Draw(engine));
    return Pixels(headless.surface());
  };
  Load(scene(30));
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  TextCache& texts = headless.sceneRenderer()->texts();
  // Its size stays; its pixels (some 100 x 90 of them) are gone.
  EXPECT_EQ(texts.textureCount(), 1u);
  EXPECT_LT(texts.textureBytes(), 100u);
  GameObject* label = engine_.activeScene()->Find("Label");
  for (float angle : {30.f, 0.f, -20.f}) {
    SCOPED_TRACE(angle);
    label->localRotation = angle;
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
    EXPECT_EQ(LargestDifference(Pixels(headless.surface()), fresh(angle)), 0);
    if (angle == 0) {
      EXPECT_GT(texts.textureBytes(), 1000u);
    } else {
      EXPECT_LT(texts.textureBytes(), 100u);
    }
  }
}

// Art and text held still at an angle keep only the part of their turned picture that shows,
// the see-through corners and margins cut off (that they still look as they did while they
// turned is StillTurnedTintedOrResizedArtLooksAsItDidWhileMoving's).
TEST_F(SceneFixture, StillTurnedArtKeepsOnlyWhatShows) {
  Load([](Scene& s) {
    AddCamera(s);
    ui::MakeImage(ui::MakeCanvas(s), "Disc", "circle", {-150, 0}, {120, 120})
        .gameObject()
        .localRotation = 45;
    GameObject& label = s.CreateObject("Label");
    label.localRotation = 45;
    auto& tm = label.AddComponent<TextMesh>();
    tm.text = "42";
    tm.characterSize = 0.4f;  // a line 40 px high, as a tile's number
    tm.color = {1, 0.8f, 0.2f, 1};
  });
  HeadlessBackend headless;
  for (int i = 0; i < 12; ++i) {
    engine_.Tick(mg::test::kFrame);
    ASSERT_TRUE(headless.Draw(engine_));
  }
  SceneRenderer& renderer = *headless.sceneRenderer();
  TextCache& texts = renderer.texts();
  const int px = int(std::lround(40 / texts.LineSpacing(false)));
  const TextTexture* text =
      texts.Measure({"42", px, false, 0, TextHAlign::Center, 0, 0, 0xFFCC33});
  ASSERT_NE(text, nullptr);
  // Turned by 45 degrees, a rectangle's bounds hold up to twice its pixels.
  auto box = [](int w, int h) {
    const double side = (w + h) * std::sqrt(0.5) + 2;
    return size_t(side * side * 4);
  };
  ASSERT_EQ(renderer.turnedCount(), 1u);
  EXPECT_LT(renderer.turnedBytes(), box(text->w, text->h) / 2);
  auto disc = renderer.sprites().RotatedRaster("circle", 120, 120, 45, false, false);
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->w, 172);  // the size turned art is placed by, as before
  EXPECT_LT(size_t(disc->shows.w) * disc->shows.h * 4, box(120, 120) * 3 / 4);
}

// Turned text and tinted art look the same once they hold still (kept turned, the tint baked
// into their picture) as while they moved (turned and tinted by SDL every frame). So does
// nine-slice art that grew, drawn piece by piece while it did: held still, art whose middle
// is one colour (a panel, a ring) keeps only the border around it, and art whose middle has
// rows of one colour (a field's gradient) a few columns of it besides.
TEST_F(SceneFixture, StillTurnedTintedOrResizedArtLooksAsItDidWhileMoving) {
  struct Case {
    const char* what;
    std::function<void(GameObject& canvas)> make;
    // Sets the moving property at step i of 12; step 11 is where it stops.
    std::function<void(GameObject& obj, int i)> move;
    bool turned, baked;
    // Largest channel difference: a tint baked before turning rounds twice.
    int tolerance;
    bool resized = false;
  };
  auto sliced = [](const char* sprite, Color color) {
    return [sprite, color](GameObject& c) {
      ui::MakeImage(c, "Obj", sprite, {0, 0}, {500, 600}, color);
    };
  };
  auto grow = [](GameObject& o, int i) { o.size = {510.f + 10 * i, 610.f + 10 * i}; };
  const std::vector<Case> cases = {
      {"turned text",
       [](GameObject& c) {
         ui::MakeText(c, "Obj", "Tilted 42", {10, 20}, {300, 80}, 48, {1, 0.8f, 0.2f, 1});
       },
       // A fast turn, drawn at its angle every frame (a slow one may lag a few degrees).
       // Kept, text is blended onto its own colour once more, which rounds a little.
       [](GameObject& o, int i) { o.localRotation = 20.f + 6 * i; }, true, false, 3},
      {"tinted picture",
       [](GameObject& c) { ui::MakeImage(c, "Obj", "circle", {0, 0}, {200, 200}); },
       [](GameObject& o, int i) {
         o.GetComponent<Image>()->color = {1, 0.5f + 0.02f * i, 0.25f, 1};
       },
       false, true, 1},
      {"tinted nine-slice art, turned",
       [](GameObject& c) {
         ui::MakeImage(c, "Obj", "button_white", {0, 0}, {360, 120}).gameObject().localRotation =
             12;
       },
       [](GameObject& o, int i) {
         o.GetComponent<Image>()->color = {0.3f + 0.02f * i, 0.6f, 1, 1};
       },
       true, false, 2},
      {"nine-slice art with a white middle, resized", sliced("panel", {1, 1, 1, 1}), grow, false,
       false, 1, true},
      {"nine-slice art with a see-through middle, resized",
       sliced("ring_round", {0.2f, 0.8f, 0.4f, 1}), grow, false, false, 2, true},
      {"faded nine-slice art, resized", sliced("panel", {1, 1, 1, 0.5f}), grow, false, false, 1,
       true},
      // A field: a gradient down its middle, every row of one colour.
      {"nine-slice art with a gradient middle, resized", sliced("chicken_field", {1, 1, 1, 1}),
       grow, false, false, 1, true},
      {"faded nine-slice art with a gradient middle, resized",
       sliced("chicken_field", {1, 1, 1, 0.6f}), grow, false, false, 1, true},
      {"tinted nine-slice art, resized", sliced("white_round", {1, 0.6f, 0.2f, 1}), grow, false,
       false, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    engine.RegisterScene("Test", [&](Scene& s) {
      AddCamera(s);
      c.make(ui::MakeCanvas(s));
    });
    engine.LoadSceneNow("Test");
    GameObject* obj = engine.activeScene()->Find("Obj");
    ASSERT_NE(obj, nullptr);
    HeadlessBackend headless;
    ASSERT_TRUE(headless.Draw(engine));
    SceneRenderer& renderer = *headless.sceneRenderer();
    const size_t composed = renderer.composedCount();
    for (int i = 0; i < 12; ++i) {
      c.move(*obj, i);
      engine.Tick(mg::test::kFrame);
      ASSERT_TRUE(headless.Draw(engine));
    }
    std::vector<Rgba> moving = Pixels(headless.surface());
    size_t rasters = renderer.sprites().rasterCount();
    if (c.resized) {
      EXPECT_EQ(renderer.composedCount(), composed) << "put together at a size it grew through";
    }
    const size_t composedBytes = renderer.composedBytes();
    for (int i = 0; i < 12; ++i) {
      engine.Tick(mg::test::kFrame);
      ASSERT_TRUE(headless.Draw(engine));
    }
    EXPECT_LE(LargestDifference(moving, Pixels(headless.surface())), c.tolerance);
    if (c.turned) {
      EXPECT_EQ(renderer.turnedCount(), 1u);
    }
    if (c.baked) {
      EXPECT_EQ(renderer.sprites().rasterCount(), rasters + 1);
    }
    if (c.resized) {
      EXPECT_EQ(renderer.composedCount(), composed + 1);
      // The whole 620 x 720 picture would take four bytes a pixel.
      EXPECT_LT(renderer.composedBytes() - composedBytes, size_t(620) * 720 * 4 / 3);
    }
  }
}

// The rasters of a screen left behind are let go once the next screen has been drawn.
TEST_F(SceneFixture, LeavingAScreenReleasesItsRasters) {
  Load([](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    for (int i = 0; i < 6; ++i)
      ui::MakeImage(canvas, "Face" + std::to_string(i), "circle", {0, -500.f + 150 * i},
                    {100.f + 10 * i, 100});
  });
  HeadlessBackend headless;
  ASSERT_TRUE(headless.Draw(engine_));
  SpriteCache& sprites = headless.sceneRenderer()->sprites();
  EXPECT_GE(sprites.rasterCount(), 6u);
  engine_.RegisterScene("Next", [](Scene& s) {
    ui::MakeImage(ui::MakeCanvas(s), "Only", "white_round", {0, 0}, {300, 300});
  });
  engine_.LoadSceneNow("Next");
  engine_.Tick(mg::test::kFrame);
  ASSERT_TRUE(headless.Draw(engine_));
  EXPECT_EQ(sprites.rasterCount(), 1u);
}

}  // namespace
}  // namespace mg::backend
