#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "games/focus_skill/FocusSkillScene.h"
#include "games/focus_skill/FocusSkill_GameMangrs.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::NUMBER_TAP_LV_MAX;

// Gives the back key somewhere to go; an empty scene is enough, because the test reads just its
// name.
void RegisterExits(Engine& e) { e.RegisterScene("LevelSelectScene", [](Scene&) {}); }

class FocusSkillTest : public ::testing::Test {
 protected:
  FocusSkill_GameMangrs& c() { return h.Get<FocusSkill_GameMangrs>("FocusSkill_GameMangrs"); }
  bool Shown(const std::string& path) { return h.Object(path).activeInHierarchy(); }
  int HeartsShown() {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += Shown("Canvas/Heart_" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  // Opens the level with the record and the level-select screen's view of it.
  void OpenAt(int level, int record, int unlock) {
    // The record goes in before Open because the set-up checks it: level 4 with a record of 2 gets
    // a locked note in place of the start button.
    PlayerPrefs::SetInt(kKey, record);
    h.gm().LevelUnlock = unlock;
    h.Open(level);
  }
  void StartPlay() {
    c().OnClickStart();
    h.engine.Tick(test::kFrame);
  }
  // Shows `digit` as the current one, at the start of its second.
  void Show(int digit) {
    // Leaves IsClickThisNumber alone, so after a tap the current second has to run out before a
    // newly shown digit can be tapped.
    c()._randomNumber = digit;
    c()._currentTime = 0;
  }
  // Plays by the rules for `seconds`: one tap on every digit but the number to avoid.
  void PlayRightly(double seconds) {
    long frames = std::lround(seconds / test::kFrame);
    for (long i = 0; i < frames && !c()._isGameOver; ++i) {
      // The flag goes up with a tap and comes down with the next digit, which gives one tap per
      // digit although many frames pass. The number to avoid is left to pass, at no cost.
      if (c()._randomNumber != c()._number && !c().IsClickThisNumber) c().OnTapScreen();
      h.engine.Tick(test::kFrame);
    }
  }
  // An allowed digit whatever the number to avoid is; the modulo turns 9 into 0.
  int Other() { return (c()._number + 1) % 10; }

  test::SceneHarness h{GameManager::GameState::FOCUS_SKILL, 1, RegisterExits};
};

TEST_F(FocusSkillTest, LevelSetsThePlayTimeAndTheSetUpWaitsForStart) {
  struct Case {
    int level;
    // The rows follow 15 + 5 * level seconds: level 1 gives 20, level 13 gives 80, level 21 gives
    // 120.
    float playTime;
    const char* secondsText;
  };
  // Next Level from level 20 is not capped: this game has no play controller.
  const Case cases[] = {{1, 20, "20"}, {2, 25, "25"}, {13, 80, "80"}, {20, 115, "115"},
                        {21, 120, "120"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.gm().Score = 70;
    OpenAt(k.level, 21, 21);
    h.Run(2);
    EXPECT_EQ(c()._curLevel, k.level);
    EXPECT_FLOAT_EQ(c()._maxGameTime, k.playTime);
    EXPECT_EQ(h.Get<Text>("Canvas/BarChallenger/GameTimeText").text, k.secondsText);
    EXPECT_FLOAT_EQ(h.Get<Image>("Canvas/BarChallenger/Fill").fillAmount, 1);
    EXPECT_TRUE(Shown("Canvas/PreGamePanel"));
    EXPECT_TRUE(Shown("Canvas/PreGamePanel/Card/StartButton"));
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
    EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
    EXPECT_FALSE(Shown("Canvas/LevelScroll"));
    EXPECT_EQ(HeartsShown(), 3);
    EXPECT_GE(c()._number, 0);
    EXPECT_LE(c()._number, 9);
    EXPECT_EQ(h.Get<Text>("Canvas/PreGamePanel/Card/Disc/TextNumber").text,
              std::to_string(c()._number));
    // The clock waits for the start button.
    EXPECT_TRUE(c()._isGameOver);
    EXPECT_FLOAT_EQ(c()._curGameTime, 0);
    EXPECT_EQ(h.TopPopup(), "");
    EXPECT_EQ(h.gm().Score, 0);
  }
}

TEST_F(FocusSkillTest, TapsScoreTenAndOnlyTheNumberToAvoidCostsAHeart) {
  struct Case {
    const char* what;
    bool avoid;
    int taps;
    int score, hearts;
  };
  // A tap on the number to avoid still earns its 10 points besides costing a heart. A second tap
  // within the same second changes neither score nor hearts.
  const Case cases[] = {
      {"allowed digit", false, 1, 10, 3},
      {"number to avoid", true, 1, 10, 2},
      {"second tap on the same digit", false, 2, 10, 3},
      {"second tap on the number to avoid", true, 2, 10, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenAt(1, 1, 1);
    StartPlay();
    Show(k.avoid ? c()._number : Other());
    for (int i = 0; i < k.taps; ++i) c().OnTapScreen();
    EXPECT_EQ(h.gm().Score, k.score);
    EXPECT_EQ(c()._hp, k.hearts);
    EXPECT_EQ(HeartsShown(), k.hearts);
    EXPECT_FLOAT_EQ(c()._countTap, 1);
  }
}

TEST_F(FocusSkillTest, EachDigitThatPassesUntappedCostsAHeartUnlessItIsTheOneToAvoid) {
  struct Case {
    const char* what;
    bool avoid, tapped;
    int hearts;
  };
  const Case cases[] = {
      {"allowed, untapped", false, false, 2},
      {"allowed, tapped", false, true, 3},
      {"to avoid, untapped", true, false, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenAt(1, 1, 1);
    StartPlay();
    Show(k.avoid ? c()._number : Other());
    if (k.tapped) c().OnTapScreen();
    // Just past one second, so the digit is judged once, and its successor has been up for too
    // short a time to cost a heart itself.
    h.Run(1.01);
    EXPECT_EQ(c()._hp, k.hearts);
    // A new second: the next digit may be tapped again.
    EXPECT_FALSE(c().IsClickThisNumber);
    EXPECT_FLOAT_EQ(c()._countTap, 0);
  }
}

TEST_F(FocusSkillTest, TheSameDigitTwiceInARowIsTwoSecondsWithATapEach) {
  OpenAt(1, 1, 1);
  StartPlay();
  const int d = Other();
  Show(d);
  c().OnTapScreen();
  h.Run(1.01);
  // Pins the same digit again, whatever was drawn. The run before it has cleared the tap flag, so
  // this tap scores the second 10.
  Show(d);
  c().OnTapScreen();
  EXPECT_EQ(h.gm().Score, 20);
  h.Run(1.01);
  EXPECT_EQ(c()._hp, 3);
}

TEST_F(FocusSkillTest, FlashesGreenOnATapAndRedOnAFault) {
  OpenAt(1, 1, 1);
  StartPlay();
  Image& bg = h.Get<Image>("Canvas/GamePanel/GameBg");
  // Near the end of the 0.2 s tween, then back to white 0.1 s later.
  auto near = [](Color c, Color to) {
    return std::abs(c.r - to.r) < 0.2f && std::abs(c.g - to.g) < 0.2f &&
           std::abs(c.b - to.b) < 0.2f;
  };
  Show(Other());
  c().OnTapScreen();
  h.Run(0.18);
  EXPECT_TRUE(near(bg.color, FocusSkill_GameMangrs::kFlashRight));
  h.Run(0.15);
  EXPECT_EQ(bg.color, Color::White());
  // In the next second, a tap on the number to avoid: the fault's red shows
  // over the tap's green.
  h.Run(0.7);
  // 0.18 + 0.15 + 0.7 makes 1.03 s since the first Show, so that digit's second is over. Within
  // it, this tap would be ignored.
  Show(c()._number);
  c().OnTapScreen();
  h.Run(0.18);
  EXPECT_TRUE(near(bg.color, FocusSkill_GameMangrs::kFlashWrong));
  h.Run(0.15);
  EXPECT_EQ(bg.color, Color::White());
}

TEST_F(FocusSkillTest, SurvivingLevelOneForTwentySecondsWins) {
  OpenAt(1, 1, 1);
  StartPlay();
  PlayRightly(9.5);
  EXPECT_EQ(h.Get<Text>("Canvas/BarChallenger/GameTimeText").text, "10");
  // The bar is full before the start, but during play its fill is the share of time used: 9.5 / 20
  // = 0.475.
  EXPECT_NEAR(h.Get<Image>("Canvas/BarChallenger/Fill").fillAmount, 0.475, 0.01);
  EXPECT_EQ(h.TopPopup(), "");
  PlayRightly(10.6);
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(c()._hp, 3);
  EXPECT_TRUE(c()._isGameOver);
  EXPECT_FALSE(Shown("Canvas/GamePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
  EXPECT_EQ(h.PopupScore("PopupComplete"), std::to_string(h.gm().Score));
  EXPECT_GT(h.gm().Score, 0);
  // The clock has stopped.
  const float at = c()._curGameTime;
  h.Run(2);
  EXPECT_FLOAT_EQ(c()._curGameTime, at);
}

TEST_F(FocusSkillTest, ThreeFaultsLoseAndLeaveTheRecord) {
  OpenAt(1, 1, 1);
  StartPlay();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.TopPopup(), "");
    Show(c()._number);
    c().OnTapScreen();
    // Lets the tapped digit's second end, which reopens tapping; without it the second and third
    // taps would be ignored and just one heart would go.
    h.Run(1.01);
  }
  EXPECT_EQ(c()._hp, 0);
  EXPECT_EQ(HeartsShown(), 0);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "30");
  EXPECT_FALSE(Shown("Canvas/GamePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
  // Hearts never go below zero, and the stopped clock costs no more.
  h.Run(2);
  EXPECT_EQ(c()._hp, 0);
}

TEST_F(FocusSkillTest, LosingTheLastHeartAsTheTimeRunsOutIsALoss) {
  OpenAt(1, 1, 1);
  StartPlay();
  // With one heart left, the untapped digit ends the game. Both clocks are then set 0.01 s short
  // of their limits, and the loss must come before the win.
  c()._hp = 1;
  Show(Other());
  // The digit's second and the play time end in the same frame.
  c()._curGameTime = 19.99f;
  c()._currentTime = 0.99f;
  h.Run(0.05);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  h.Run(0.5);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

TEST_F(FocusSkillTest, TheFailPopupNamesWhatCostTheLastHeart) {
  struct Case {
    const char* what;
    // One fault a second: 't' a tap on the number to avoid, 'm' another number missed.
    std::string faults;
    const char* reason;
  };
  const Case cases[] = {
      {"every heart to a missed number", "mmm", "Missed a number"},
      {"every heart to the number to avoid", "ttt", "Tapped the number to avoid"},
      {"missed twice, then the number to avoid", "mmt", "Tapped the number to avoid"},
      {"the number to avoid twice, then a miss", "ttm", "Missed a number"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenAt(1, 1, 1);
    StartPlay();
    for (char f : k.faults) {
      Show(f == 't' ? c()._number : Other());
      if (f == 't') c().OnTapScreen();
      h.Run(1.01);
    }
    ASSERT_EQ(h.TopPopup(), "PopupFail");
    EXPECT_EQ(h.Get<Text>("PopupCanvas/PopupFail/Panel/Reason").text, k.reason);
  }
}

TEST_F(FocusSkillTest, AWinRaisesTheRecordOnlyFromThePublishedLevelUpAndNeverLowersIt) {
  struct Case {
    const char* what;
    int level, record, unlock;
    int after;
  };
  // Each result is the larger of the record and level + 1: level 4 at record 4 gives 5, while
  // level 1 at record 9 stays at 9.
  const Case cases[] = {
      {"current level", 4, 4, 4, 5},
      {"cleared level", 3, 4, 4, 4},
      // After Next Level the published value is the one from before.
      {"next level after a win", 5, 5, 4, 6},
      // Opened for Memory Match, whose own record is published.
      {"another game's record below this one's", 1, 9, 1, 9},
      {"another game's record at this one's", 3, 3, 2, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenAt(k.level, k.record, k.unlock);
    StartPlay();
    c()._curGameTime = c()._maxGameTime - 0.1f;
    PlayRightly(0.3);
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
  }
}

TEST_F(FocusSkillTest, AnAbsentRecordIsCreatedAtOne) {
  // OpenAt is not used here, as it would write the record that has to be absent.
  h.gm().LevelUnlock = 1;
  h.Open(1);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
  EXPECT_TRUE(Shown("Canvas/PreGamePanel/Card/StartButton"));
}

TEST_F(FocusSkillTest, ALevelAboveThisGamesRecordSkipsTheSetUp) {
  h.gm().gamestate = GameManager::GameState::MEMORY_MATCH;
  // Level 4 is within the published 5 but above this game's own record of 2, and the own record
  // decides.
  OpenAt(4, 2, 5);
  h.Run(3);
  EXPECT_FALSE(Shown("Canvas/PreGamePanel/Card/StartButton"));
  EXPECT_TRUE(Shown("Canvas/PreGamePanel/Card/LockedNote"));
  EXPECT_EQ(h.Get<Text>("Canvas/PreGamePanel/Card/Disc/TextNumber").text, "?");
  EXPECT_TRUE(c()._isGameOver);
  EXPECT_FLOAT_EQ(c()._curGameTime, 0);
  EXPECT_EQ(h.TopPopup(), "");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
}

TEST_F(FocusSkillTest, TheBackKeyLeavesForLevelSelectAtAnyTime) {
  struct Case {
    const char* when;
    bool start, popup;
  };
  const Case cases[] = {{"before the start", false, false},
                        {"during play", true, false},
                        {"under the fail popup", true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.when);
    OpenAt(1, 1, 1);
    if (k.start) StartPlay();
    if (k.popup) {
      // One heart and one direct fault bring up the fail popup without waiting for digits to pass.
      c()._hp = 1;
      c().Wrong();
      ASSERT_EQ(h.TopPopup(), "PopupFail");
    }
    InputOf(h.engine).BackUp();
    h.engine.Tick(test::kFrame);
    EXPECT_EQ(h.engine.activeScene()->name(), "LevelSelectScene");
  }
}

TEST_F(FocusSkillTest, TheStartButtonAndTheTapAreaAreBound) {
  OpenAt(1, 1, 1);
  // Other tests call OnClickStart and OnTapScreen directly and would pass with unbound buttons, so
  // the bindings are checked here by name.
  EXPECT_EQ(h.Get<Button>("Canvas/PreGamePanel/Card/StartButton").onClickName, "OnClickStart");
  EXPECT_EQ(h.Get<Button>("Canvas/GamePanel/TapArea").onClickName, "OnTapScreen");
  // The tap area covers the whole screen, above the digit.
  EXPECT_EQ(h.Object("Canvas/GamePanel/TapArea").size, (Vec2{kCanvasWidth, kCanvasHeight}));
  EXPECT_EQ(h.MissingSprites(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mg
