#include "shell/TapFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/PixelProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Sounds.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "shell/ShellTestKit.h"
#include "shell/Theme.h"

namespace mg::test {
namespace {

class TapFeedbackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine.RegisterScene("Board", [this](Scene& s) {
      GameObject& canvas = ui::MakeCanvas(s, "Canvas");
      Button& b = ui::MakeButton(canvas, "Cell", "tile", "7", {-100, 0}, {120, 120});
      b.gameObject().localScale = {0.5f, 0.5f, 1};
      b.SetOnClick("Cell", [this] { ++clicks; });
      cell = &b.gameObject();
    });
    engine.LoadSceneNow("Board");
    engine.Tick(test::kFrame);
  }

  int Count(const char* name) {
    int n = 0;
    engine.ForEachObject([&](GameObject& o) {
      if (o.name == name && o.activeInHierarchy()) ++n;
    });
    return n;
  }

  GameObject* cell = nullptr;
  int clicks = 0;
};

// Both kinds of feedback end where they started: the tapped object at its own
// scale and rotation, the drawn pieces gone, taps still reaching the board.
TEST_F(TapFeedbackTest, EachKindEndsAtRestAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    void (*show)(GameObject*);
    const char* piece;
  };
  const Case cases[] = {
      {"right", [](GameObject* o) { ShowRightTap(o, 10); }, kTapFlashRight},
      {"wrong", [](GameObject* o) { ShowWrongTap(o); }, kTapFlashWrong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show(cell);
    EXPECT_EQ(Count(c.piece), 1);
    Run(0.1);
    // Moving: grown for a right tap, shaken sideways for a wrong one.
    EXPECT_TRUE(cell->localScale.x > 0.5f || cell->localPosition.x != -100);
    // The pieces over the board catch no presses.
    Tap(*cell);
    Run(1.0);
    EXPECT_FLOAT_EQ(cell->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(cell->localScale.y, 0.5f);
    EXPECT_FLOAT_EQ(cell->localRotation, 0);
    EXPECT_FLOAT_EQ(cell->localPosition.x, -100);
    EXPECT_EQ(Count(c.piece), 0);
    EXPECT_EQ(Count(kTapPoints), 0);
  }
  EXPECT_EQ(clicks, 2);
}

// Taps in quick succession restart from rest: the scale never creeps up.
TEST_F(TapFeedbackTest, RepeatedTapsDoNotDrift) {
  for (int i = 0; i < 12; ++i) {
    ShowRightTap(cell, 10);
    if (i % 3 == 0) ShowWrongTap(cell);
    Run(0.05);
  }
  Run(1.0);
  EXPECT_FLOAT_EQ(cell->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(cell->localRotation, 0);
  EXPECT_FLOAT_EQ(cell->localPosition.x, -100);
}

// The sideways shake takes back only its own moves: the game may move the
// object meanwhile and keeps what it did.
TEST_F(TapFeedbackTest, ShakeKeepsTheGamesOwnMoves) {
  ShowWrongTap(cell);
  Run(0.1);
  cell->localPosition.x += 40;
  Run(1.0);
  EXPECT_FLOAT_EQ(cell->localPosition.x, -60);
}

// A cell of a layout grid, which the grid puts back in place every frame,
// rocks about its centre instead and ends upright.
TEST_F(TapFeedbackTest, GridCellsRockInPlace) {
  engine.RegisterScene("Grid", [this](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s, "Canvas");
    GameObject& grid = ui::MakeRect(canvas, "Grid", {0, 0}, {600, 600});
    grid.AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 3; ++i) cell = &ui::MakeImage(grid, "Cell", "tile", {0, 0}, {1, 1}).gameObject();
  });
  engine.LoadSceneNow("Grid");
  engine.Tick(test::kFrame);
  const Vec3 at = cell->localPosition;
  ShowWrongTap(cell);
  bool rocked = false;
  for (int i = 0; i < 20; ++i) {
    engine.Tick(test::kFrame);
    rocked = rocked || cell->localRotation != 0;
    EXPECT_FLOAT_EQ(cell->localPosition.x, at.x);
  }
  EXPECT_TRUE(rocked);
  Run(1.0);
  EXPECT_FLOAT_EQ(cell->localRotation, 0);
}

TEST_F(TapFeedbackTest, PointsRiseOnlyWhenThereArePoints) {
  ShowRightTap(cell, 0);
  EXPECT_EQ(Count(kTapPoints), 0);
  ShowRightTap(cell, 100);
  ASSERT_EQ(Count(kTapPoints), 1);
  GameObject* points = nullptr;
  engine.ForEachObject([&](GameObject& o) {
    if (o.name == kTapPoints) points = &o;
  });
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->GetComponent<Text>()->text, "+100");
  // It starts above the tapped object instead of over its label.
  const Rect label = ui::CanvasRect(*points);
  EXPECT_LE(label.y + label.h, ui::CanvasRect(*cell).y + 0.01f);
  float y0 = ui::CanvasRect(*points).y;
  Run(0.3);
  EXPECT_LT(ui::CanvasRect(*points).y, y0);
}

// Feedback runs on game time: while play is paused it stands still.
TEST_F(TapFeedbackTest, PauseFreezesIt) {
  ShowWrongTap(cell);
  Run(0.05);
  engine.SetPauseHold(PauseHold::FocusLost, true);
  engine.Tick(test::kFrame);
  float x = cell->localPosition.x;
  Run(2.0);
  EXPECT_EQ(cell->localPosition.x, x);
  EXPECT_EQ(Count(kTapFlashWrong), 1);
  engine.SetPauseHold(PauseHold::FocusLost, false);
  Run(1.0);
  EXPECT_FLOAT_EQ(cell->localPosition.x, -100);
  EXPECT_EQ(Count(kTapFlashWrong), 0);
}

// An object the game is moving itself keeps the game's motion; it still gets
// the drawn flash. A gone or null object shows nothing and does not crash.
TEST_F(TapFeedbackTest, LeavesObjectsTheGameAnimatesAndGoneOnes) {
  Tween::Scale(*cell, 2.f, 1.f);
  Run(0.1);
  float s = cell->localScale.x;
  ShowRightTap(cell, 10);
  EXPECT_EQ(Count(kTapFlashRight), 1);
  Run(0.05);
  EXPECT_GT(cell->localScale.x, s);  // the game's tween goes on
  Run(1.0);
  EXPECT_FLOAT_EQ(cell->localScale.x, 2.f);

  ShowRightTap(nullptr, 10);
  ShowWrongTap(nullptr);
  ShowWrongTap(cell);
  Destroy(cell);
  Run(1.0);
  EXPECT_EQ(Count(kTapFlashWrong), 0);
}

// The ring and its badge mark what was tapped, as the board stood then.
// When the game lays the next round out on the same object, hides it,
// moves it or removes it, they go at once, before the frame is drawn;
// the points rise on. Changes that belong to the tap itself stay marked.
TEST_F(TapFeedbackTest, AMarkGoesWhenWhatItMarksChanges) {
  struct Case {
    const char* what;
    void (*change)(GameObject& cell);
    bool stays;
    void (*before)(GameObject& cell) = nullptr;
  };
  const Case cases[] = {
      {"nothing changes", [](GameObject&) {}, true},
      {"its label is rewritten",
       [](GameObject& c) { c.Find("Text")->GetComponent<Text>()->text = "8"; }, false},
      {"its picture is swapped", [](GameObject& c) { c.GetComponent<Image>()->sprite = "tile_2"; },
       false},
      {"it is hidden", [](GameObject& c) { c.SetActive(false); }, false},
      {"it is removed", [](GameObject& c) { Destroy(&c); }, false},
      {"it is moved away", [](GameObject& c) { c.localPosition.x += 60; }, false},
      {"it is tinted", [](GameObject& c) { c.GetComponent<Image>()->color = {0.5f, 1, 0.5f, 1}; },
       true},
      {"a hidden label of its own is shown",
       [](GameObject& c) { c.Find("Number")->SetActive(true); }, true,
       [](GameObject& c) {
         ui::MakeText(c, "Number", "5", {0, 0}, {60, 60}, 30).gameObject().SetActive(false);
       }},
      {"a picture is added on it",
       [](GameObject& c) { ui::MakeImage(c, "Tick", "glyph_tick", {0, 0}, {40, 40}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.LoadSceneNow("Board");
    engine.Tick(test::kFrame);
    if (c.before) c.before(*cell);
    ShowRightTap(cell, 10);
    c.change(*cell);
    engine.Tick(test::kFrame);
    EXPECT_EQ(Count(kTapFlashRight), c.stays ? 1 : 0);
    EXPECT_EQ(Count(kTapPoints), 1);
    Run(1.0);
    EXPECT_EQ(Count(kTapFlashRight), 0);
  }
}

// On a face of any colour the right mark reads green without tinting the
// face or covering the label: the ring lies round the button, the badge on
// its corner.
TEST_F(TapFeedbackTest, TheRightMarkRingsTheFaceInGreenAndLeavesFaceAndLabelSeen) {
  using backend::test::PixelAt;
  using backend::test::Rgba;
  const Rgba green{int(theme::kSuccess.r * 255 + 0.5f), int(theme::kSuccess.g * 255 + 0.5f),
                   int(theme::kSuccess.b * 255 + 0.5f)};
  for (const char* face : {"button_red", "button_green", "button_blue", "button_orange"}) {
    SCOPED_TRACE(face);
    engine.RegisterScene("Face", [this, face](Scene& s) {
      s.CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0xEAF0FB);
      GameObject& canvas = ui::MakeCanvas(s, "Canvas");
      Button& b = ui::MakeButton(canvas, "Answer", face, "", {0, 0}, {300, 100});
      // A plain block where the label goes, so that any cover shows in its pixels.
      ui::MakeImage(b.gameObject(), "Label", "", {0, -5}, {120, 40}, Color::Hex(0x2E3350));
      cell = &b.gameObject();
    });
    engine.LoadSceneNow("Face");
    engine.Tick(test::kFrame);
    backend::HeadlessBackend screen;
    // Points on the face (clear of label and corner), on the label, and just outside the face.
    auto probe = [&](Rgba* onFace, Rgba* onLabel, Rgba* outside) {
      ASSERT_TRUE(screen.Draw(engine));
      const Rect r = ui::CanvasRect(*cell);
      *onFace = PixelAt(screen.surface(), int(r.x + 40), int(r.y + r.h * 0.45f));
      *onLabel = PixelAt(screen.surface(), int(r.x + r.w / 2), int(r.y + r.h / 2 - 5));
      *outside = PixelAt(screen.surface(), int(r.x - 3), int(r.y + r.h / 2));
    };
    Rgba face0, label0, out0;
    probe(&face0, &label0, &out0);
    ShowRightTap(cell, 10);
    for (int frames : {1, 5, 10}) {
      SCOPED_TRACE(frames);
      for (int i = 0; i < frames; ++i) engine.Tick(test::kFrame);
      Rgba f, l, o;
      probe(&f, &l, &o);
      EXPECT_TRUE(f.Near(face0, 6)) << f << " was " << face0;
      EXPECT_TRUE(l.Near(label0, 6)) << l << " was " << label0;
      EXPECT_FALSE(o.Near(out0, 30)) << o;
      EXPECT_TRUE(o.Near(green, 60)) << o;
    }
    Run(1.0);
  }
}

// The judged tap is heard as right or wrong, with or without something to
// draw on; a button whose click is the answer sounds only the answer.
TEST_F(TapFeedbackTest, EachKindSoundsItsAnswer) {
  struct Heard : SoundOutput {
    void Play(SoundEffect e) override { names.push_back(SoundEffectName(e)); }
    std::vector<std::string> names;
  } heard;
  engine.System<Sounds>().SetOutput(&heard);
  struct Case {
    const char* what;
    void (*show)(GameObject*);
    bool onNothing;
    const char* sound;
  };
  const Case cases[] = {
      {"right", [](GameObject* o) { ShowRightTap(o, 10); }, false, "right"},
      {"wrong", [](GameObject* o) { ShowWrongTap(o); }, false, "wrong"},
      {"right on nothing", [](GameObject* o) { ShowRightTap(o); }, true, "right"},
      {"wrong on nothing", [](GameObject* o) { ShowWrongTap(o); }, true, "wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.names.clear();
    c.show(c.onNothing ? nullptr : cell);
    engine.Tick(test::kFrame);
    EXPECT_EQ(heard.names, std::vector<std::string>{c.sound});
  }
  heard.names.clear();
  cell->GetComponent<Button>()->SetOnClick("Cell", [this] { ShowWrongTap(cell); });
  Tap(*cell);
  EXPECT_EQ(heard.names, std::vector<std::string>{"wrong"});
  engine.System<Sounds>().SetOutput(nullptr);
}

}  // namespace
}  // namespace mg::test
