#include <gtest/gtest.h>

#include "screens/ScreenScenes.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

class ResultPopupsTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterAllScenes(engine);
    // A game scene with the shared parts and no rules of its own.
    engine.RegisterScene("Game", [](Scene& s) {
      GameCanvas canvas = MakeGameCanvas(s, "Game");
      AddGamePlayController(s, canvas);
      AddResultPopups(s);
    });
  }
  void OpenGame() {
    engine.LoadSceneNow("Game");
    engine.Tick(test::kFrame);
  }
  // Dereferences the static instance unchecked, so OpenGame must have run first.
  GameMessageManager& Manager() { return *GameMessageManager::Instance; }
  void Win() { Manager().ShowPopup(Manager().popupComplete.get(), true, true); }
  void Lose() { Manager().ShowPopup(Manager().popupFail.get(), true, true); }
  std::string TextOf(const std::string& name) {
    GameObject* o = Visible(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  }
};

TEST_F(ResultPopupsTest, WinWithNoScoreShowsAndKeeps100AndEndsTheLevel) {
  GameManager& gm = MakeGameManager();
  OpenGame();
  Win();
  EXPECT_EQ(TextOf("Score_Win"), "100");
  // The popup writes the 100 it shows back to the manager. The second check, a second later,
  // proves that it is granted once and not added again as frames pass.
  EXPECT_EQ(gm.Score, 100);
  EXPECT_TRUE(GamePlayController::instance->isGameEnded);
  Run(1);
  EXPECT_EQ(gm.Score, 100);
}

TEST_F(ResultPopupsTest, FailShowsTheScoreAsItIsAndEndsTheLevel) {
  struct Case {
    int score;
    const char* shown;
  };
  for (Case c : {Case{0, "0"}, Case{40, "40"}}) {
    GameManager& gm = MakeGameManager();
    gm.Score = c.score;
    OpenGame();
    Lose();
    EXPECT_EQ(TextOf("Score"), c.shown);
    EXPECT_EQ(gm.Score, c.score);
    EXPECT_TRUE(GamePlayController::instance->isGameEnded);
  }
}

TEST_F(ResultPopupsTest, PanelScalesInOverHalfASecondAndAgainAfterReopening) {
  MakeGameManager();
  OpenGame();
  GameObject* panel = Manager().popupFail->Panel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->localScale.x, 0);
  Lose();
  // Checked twice on the way: at 0.25 s the panel must be clearly under way, and at 0.55 s, just
  // past the half second, it must rest at exactly 1.
  Run(0.25);
  EXPECT_GT(panel->localScale.x, 0.1f);
  Run(0.3);
  EXPECT_FLOAT_EQ(panel->localScale.x, 1);
  Manager().HideAllPopup(nullptr);
  EXPECT_FALSE(Manager().popupFail->gameObject().activeSelf());
  Lose();
  Run(0.6);
  EXPECT_TRUE(Manager().popupFail->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel->localScale.x, 1);
}

TEST_F(ResultPopupsTest, DimLayerCoversTheWholeScreenAboveTheGame) {
  MakeGameManager();
  OpenGame();
  Lose();
  Run(0.6);
  for (Vec2 p : {Vec2{10, 10}, Vec2{360, 900}, Vec2{710, 1270}}) {
    // Whichever child is hit, looking up its parents for PopupFail shows that the popup took the
    // press and not the game below.
    GameObject* hit = ui::HitTest(engine, p);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetComponentInParent<PopupFail>(), nullptr) << hit->Path();
  }
}

TEST_F(ResultPopupsTest, TitlesKeepClearOfTheEndsOfTheirRibbon) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "fail");
    MakeGameManager();
    OpenGame();
    win ? Win() : Lose();
    Run(0.6);
    GameObject* panel =
        win ? Manager().popupComplete->Panel.get() : Manager().popupFail->Panel.get();
    ASSERT_NE(panel, nullptr);
    // Both rectangles are in canvas coordinates, so they compare directly. The margin of 40 leaves
    // 18 px between the folds and the title.
    Rect ribbon = ui::CanvasRect(*panel->Find("Header"));
    Rect title = ui::CanvasRect(*panel->Find("Title"));
    // The ribbon's folded ends take about 22 px on each side of its art.
    EXPECT_GE(title.x, ribbon.x + 40);
    EXPECT_LE(title.x + title.w, ribbon.x + ribbon.w - 40);
  }
}

TEST_F(ResultPopupsTest, NextLevelFromTwentyGoesThroughLoadingAndIsPlayedAsTwenty) {
  GameManager& gm = MakeGameManager();
  gm.Level = 20;
  OpenGame();
  Win();
  Run(0.6);
  Tap("NextLevel");
  EXPECT_EQ(SceneName(), "LoadingGameScene");
  // The tap itself raises the level to 21. It is back at 20 once the game scene opens, so the last
  // level is played again.
  EXPECT_EQ(gm.Level, 21);
  EXPECT_EQ(gm.LastSceneName, "Game");
  Run(1.4);
  EXPECT_EQ(SceneName(), "LoadingGameScene");
  Run(0.2);
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_EQ(gm.Level, 20);
  // The same manager came through both scene changes, which also keeps the reference gm valid.
  EXPECT_EQ(GameManager::Instance.get(), &gm);
}

TEST_F(ResultPopupsTest, ReplayClosesAtOnceLeavesAfterTheHideTimeAndKeepsTheLevel) {
  struct Case {
    bool win;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.win ? "win" : "fail");
    GameManager& gm = MakeGameManager();
    gm.Level = 7;
    OpenGame();
    c.win ? Win() : Lose();
    Run(0.6);
    Tap("Replay");
    EXPECT_FALSE(Manager().IsShowingPopup());
    EXPECT_EQ(Visible("Replay"), nullptr);
    // The ad objects that the first case's loading screen made show an
    // interstitial here; play stands still under it, so it is closed at once.
    if (Visible("InterstitialClose")) Tap("InterstitialClose");
    // Brackets the delay: 0.2 s after the tap the game scene is still there, and at 0.35 s the
    // loading scene has replaced it.
    Run(0.2);
    EXPECT_EQ(SceneName(), "Game");
    Run(0.15);
    EXPECT_EQ(SceneName(), "LoadingGameScene");
    Run(1.6);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(gm.Level, 7);
  }
}

TEST_F(ResultPopupsTest, HomeAndTheFailPopupsBackKeyOpenHomeAsynchronously) {
  // Each way: what opens the home screen, in the frame after the press.
  struct Case {
    const char* name;
    bool win;
    bool backKey;
  };
  for (Case c : {Case{"win Home", true, false}, Case{"fail Home", false, false},
                 Case{"fail back", false, true}}) {
    SCOPED_TRACE(c.name);
    MakeGameManager();
    OpenGame();
    c.win ? Win() : Lose();
    Run(0.6);
    if (c.backKey) {
      EXPECT_TRUE(Manager().BackKeyHandler());
      // Tap already runs the frame of its release, but the handler is called outside any frame.
      // This tick brings both ways to the same point, one frame before home appears.
      engine.Tick(test::kFrame);
    } else {
      Tap("Home");
    }
    EXPECT_NE(SceneName(), "HomeScene");
    engine.Tick(test::kFrame);
    EXPECT_EQ(SceneName(), "HomeScene");
  }
}

TEST_F(ResultPopupsTest, WinPopupIgnoresTheBackKey) {
  MakeGameManager();
  OpenGame();
  Win();
  // True means the key was consumed, although the popup stays open and the scene does not change.
  EXPECT_TRUE(Manager().BackKeyHandler());
  Run(0.5);
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_TRUE(Manager().IsShowingPopup());
}

TEST_F(ResultPopupsTest, BackKeyWithAResultPopupOpenStillGoesToLevelSelect) {
  MakeGameManager();
  OpenGame();
  Lose();
  Run(0.6);
  // A real key press takes another path than calling BackKeyHandler directly: it ends in level
  // select, not home.
  Back();
  EXPECT_EQ(SceneName(), "LevelSelectScene");
}

TEST_F(ResultPopupsTest, WithoutGameManagerTheScoreStaysAndReplayReloadsTheSceneDirectly) {
  OpenGame();
  ASSERT_FALSE(GameManager::Instance);
  Win();
  EXPECT_EQ(TextOf("Score_Win"), "0");
  Run(0.6);
  Tap("Replay");
  // With a manager the loading scene would be showing by now, as the replay test above finds at
  // 0.35 s.
  Run(0.4);
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_EQ(Visible("Replay"), nullptr);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// The line under the fail popup's title is read from the level when the
// popup opens, and only then.
TEST_F(ResultPopupsTest, FailSaysWhetherTheTimeRanOutOrTheAnswerWasWrong) {
  struct Case {
    const char* what;
    bool timed;
    float timeLeft;
    int ownClock;  // -1: the game has no clock of its own; 0/1: it ran out
    const char* shown;
  };
  const Case cases[] = {
      {"timed, the countdown ran out", true, 0, -1, "Time's up!"},
      {"timed, a penalty took it below zero", true, -3, -1, "Time's up!"},
      {"timed, time left", true, 4.5f, -1, "Wrong answer"},
      {"untimed, whatever the countdown says", false, 0, -1, "Wrong answer"},
      {"own clock ran out", false, 7, 1, "Time's up!"},
      {"own clock still running", true, 0, 0, "Wrong answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager& gm = MakeGameManager();
    OpenGame();
    GamePlayController::instance->isTimeMode = c.timed;
    gm.TimeRemain = c.timeLeft;
    PopupFail& fail = *Manager().popupFail;
    if (c.ownClock >= 0)
      fail.LostBecause = [out = c.ownClock == 1] {
        return std::string(out ? PopupFail::kTimeUp : PopupFail::kWrongAnswer);
      };
    Lose();
    EXPECT_EQ(TextOf("Reason"), c.shown);
    EXPECT_EQ(TextOf("Score"), "0");
    // Later changes to the level do not rewrite what the popup said.
    gm.TimeRemain = 100;
    Run(0.5);
    EXPECT_EQ(TextOf("Reason"), c.shown);
  }
}

}  // namespace
}  // namespace mg
