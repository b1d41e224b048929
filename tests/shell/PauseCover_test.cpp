// A paused game scene hides its board behind a cover, except under a
// full-screen ad, and shows the board again the moment play may resume.

#include "shell/PauseCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/GameSceneKit.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

class PauseCoverTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine.RegisterScene("Game", [](Scene& s) {
      MakeGameCanvas(s, "Some Game");
      AddResultPopups(s);
    });
    engine.RegisterScene("Menu", [](Scene& s) { ui::MakeCanvas(s, "Canvas"); });
  }
  void Open(const std::string& scene) {
    engine.LoadSceneNow(scene);
    engine.Tick(test::kFrame);
  }
  bool Covered() { return Visible(PauseCover::kCanvasName) != nullptr; }
};

TEST_F(PauseCoverTest, FocusLostCoversTheBoardAtOnceAndFocusGainedUncoversIt) {
  Open("Game");
  EXPECT_EQ(engine.activeScene()->Find(PauseCover::kCanvasName), nullptr)
      << "made before it is needed";
  engine.NotifyFocus(false);
  ASSERT_TRUE(Covered()) << "before the next frame is drawn";
  GameObject& cover = *Visible(PauseCover::kCanvasName);
  // Above every other canvas of the scene: board, feedback, back arrow, popups.
  for (auto& root : engine.activeScene()->roots()) {
    const Canvas* c = root->GetComponent<Canvas>();
    if (c && root.get() != &cover) {
      EXPECT_GT(cover.GetComponent<Canvas>()->sortingOrder, c->sortingOrder) << root->name;
    }
  }
  EXPECT_EQ(ui::CanvasRect(*cover.Find("Background")), (Rect{0, 0, kCanvasWidth, kCanvasHeight}));
  EXPECT_EQ(cover.Find("Background")->GetComponent<Image>()->sprite, "bg_game");
  EXPECT_EQ(Visible(PauseCover::kTextName)->GetComponent<Text>()->text, "Paused");
  EXPECT_EQ(Visible(PauseCover::kHintName)->GetComponent<Text>()->text, "Tap to go on");
  // The game's name stays readable on the cover.
  EXPECT_EQ(cover.Find("GameTitle")->GetComponent<Text>()->text, "Some Game");
  engine.Tick(test::kFrame);
  EXPECT_TRUE(Covered());
  engine.NotifyFocus(true);
  EXPECT_FALSE(Covered()) << "gone in the notification, before play's first frame";
  // A second pause of the scene shows the same cover again.
  engine.NotifyFocus(false);
  EXPECT_TRUE(Covered());
  int covers = 0;
  for (auto& root : engine.activeScene()->roots()) covers += root->name == PauseCover::kCanvasName;
  EXPECT_EQ(covers, 1);
}

TEST_F(PauseCoverTest, WhatPausesPlayDecidesWhetherTheBoardIsCovered) {
  struct Case {
    const char* what;
    const char* scene;
    std::function<void(Engine&)> pause;
    bool covered;
  };
  const Case cases[] = {
      {"window minimised", "Game", [](Engine& e) { e.SetPauseHold(PauseHold::WindowAway, true); },
       true},
      // The ad covers the game itself; showing one takes focus after holding play.
      {"full-screen ad", "Game",
       [](Engine& e) {
         e.SetPauseHold(PauseHold::FullscreenAd, true);
         e.NotifyFocus(false);
       },
       false},
      {"focus lost off a game scene", "Menu", [](Engine& e) { e.NotifyFocus(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.scene);
    c.pause(engine);
    engine.Tick(test::kFrame);
    EXPECT_EQ(Covered(), c.covered);
    engine.SetPauseHold(PauseHold::WindowAway, false);
    engine.SetPauseHold(PauseHold::FullscreenAd, false);
    engine.NotifyFocus(true);
    engine.Tick(test::kFrame);
    EXPECT_FALSE(Covered()) << "once play runs again";
  }
}

TEST_F(PauseCoverTest, TheNextSceneIsNotCoveredByTheLastOnesWatch) {
  Open("Game");
  Open("Menu");
  engine.NotifyFocus(false);
  engine.Tick(test::kFrame);
  EXPECT_FALSE(Covered());
}

}  // namespace
}  // namespace mg
