/*
 * Plays Quick Decision inside the test process and checks goals, card movement, judging, timing
 * and the stored record. A card slides from Image_2 to the centre, the controller keeps in IsSame
 * whether it matches the one before, and a button call is judged against that flag. Tests open a
 * level, run past the first arrival and then answer, usually through AnswerRightly, which also
 * waits out the next slide. Several tests overwrite sprites or the clock to force a given case.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "games/quick_decision/QuickDecisionScene.h"
#include "games/quick_decision/QuickDecisionSkillController.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::MEMORY_BACK_LV_MAX;
// The 0.7 s wait plus the 0.5 s slide, and a little more.
constexpr double kFirstArrival = 1.25;
// The 0.5 s slide plus a margin of 0.05 s.
constexpr double kSlide = 0.55;

class QuickDecisionTest : public ::testing::Test {
 protected:
  QuickDecisionSkillController& c() {
    return h.Get<QuickDecisionSkillController>("QuickDecisionSkillController");
  }
  Image& Card(const char* name) { return h.Get<Image>(std::string("Canvas/Cards/") + name); }
  GameObject& Button(const char* name) { return h.Object(std::string("Canvas/") + name); }
  // Answers the pair on screen rightly, then waits for the next card.
  void AnswerRightly() {
    // IsSame has to be read before the press, because answering brings on the next pair.
    if (c().IsSame)
      c().SameButton();
    else
      c().NotSameButton();
    h.Run(kSlide);
  }

  test::SceneHarness h{GameManager::GameState::QUICK_DECISION_SKILL};
};

TEST_F(QuickDecisionTest, LevelSetsGoalsScoreLineAndFirstCardTime) {
  struct Case {
    int level, played, target, scoreTarget;
    const char* line;
  };
  // Level n asks for 5 * n right answers at 10 points each: level 13 needs 65 answers and 650
  // points.
  const Case cases[] = {
      {1, 1, 5, 50, "Score : 0 / 50"},
      {2, 2, 10, 100, "Score : 0 / 100"},
      {13, 13, 65, 650, "Score : 0 / 650"},
      {20, 20, 100, 1000, "Score : 0 / 1000"},
      // Next Level from level 20: capped before the game reads it.
      {21, 20, 100, 1000, "Score : 0 / 1000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    EXPECT_EQ(h.gm().Level, k.played);
    EXPECT_EQ(c().Target, k.target);
    EXPECT_EQ(c().ScoreTarget, k.scoreTarget);
    EXPECT_EQ(h.Get<Text>("Canvas/Score").text, k.line);
    EXPECT_TRUE(h.play().isTimeMode);
    EXPECT_TRUE(h.Object("Canvas/BarChallenger").activeSelf());
    // Compared with the scene's own GameTime, so changing that value does not break the test. The
    // tolerance allows for a little time used while opening.
    EXPECT_NEAR(h.gm().TimeRemain, h.play().GameTime, 0.021);
    EXPECT_EQ(h.gm().Score, 0);
    EXPECT_FALSE(Button("ButtonSame").activeSelf());
    EXPECT_FALSE(Button("ButtonNotSame").activeSelf());
  }
}

TEST_F(QuickDecisionTest, SceneDrawsFromEightDistinctPicturesThatAllHaveArt) {
  h.Open(1);
  const std::vector<std::string>& pictures = c().ImageDcision;
  EXPECT_GE(pictures.size(), 8u);
  EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), pictures.size());
  EXPECT_EQ(h.MissingSprites(pictures), std::vector<std::string>{});
}

TEST_F(QuickDecisionTest, ButtonsAppearWhenTheFirstCardHasArrived) {
  h.Open(1);
  // Noted before the slide, since the waiting card is drawn anew afterwards.
  const std::string arriving = Card("Image_2").sprite;
  h.Run(1.1);
  EXPECT_FALSE(Button("ButtonSame").activeSelf());
  // Brings the total from 1.1 s, just before the arrival at 1.2 s, to 1.25 s, just after it.
  h.Run(kFirstArrival - 1.1);
  EXPECT_TRUE(Button("ButtonSame").activeSelf());
  EXPECT_TRUE(Button("ButtonNotSame").activeSelf());
  // The slide ends with the sprite handed to Image_1 in the centre and Image_2 back at its waiting
  // place, so each object keeps its role for the next card.
  EXPECT_EQ(Card("Image_1").sprite, arriving);
  EXPECT_EQ(Card("Image_1").gameObject().localPosition, Vec3::Zero());
  EXPECT_EQ(Card("Image_2").gameObject().localPosition,
            QuickDecisionSkillController::kWaitingPlace);
}

TEST_F(QuickDecisionTest, FiveRightAnswersWinLevelOne) {
  PlayerPrefs::SetInt(kKey, 1);
  h.Open(1);
  h.Run(kFirstArrival);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(h.TopPopup(), "");
    const std::string before = Card("Image_1").sprite;
    AnswerRightly();
    // The fifth answer wins the level, so these checks on the next card apply only to the first
    // four.
    if (i < 4) {
      EXPECT_LE(h.gm().TimeRemain, QuickDecisionSkillController::kCardTime);
      // The answer refills the clock to kCardTime and AnswerRightly then uses about 0.55 s, so
      // less than one second may be missing.
      EXPECT_GT(h.gm().TimeRemain, QuickDecisionSkillController::kCardTime - 1);
      // The judged pair was the card that left and the one now in the centre.
      EXPECT_EQ(c().IsSame, Card("Image_1").sprite == before);
    }
  }
  EXPECT_EQ(h.Get<Text>("Canvas/Score").text, "Score : 50 / 50");
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_EQ(h.PopupScore("PopupComplete"), "50");
  EXPECT_EQ(h.gm().Score, 50);
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 2);
}

TEST_F(QuickDecisionTest, EachButtonIsRightOnlyForItsKindOfPair) {
  struct Case {
    bool samePair;
    bool pressSame;
    bool right;
  };
  const Case cases[] = {
      {true, true, true}, {true, false, false}, {false, false, true}, {false, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "same pair " << k.samePair << ", Same " << k.pressSame);
    PlayerPrefs::SetInt(kKey, 1);
    h.Open(1);
    // The sprites are replaced before the first card arrives, early enough for the pair to be
    // judged by them. The ASSERT on IsSame below confirms it.
    Card("Image_1").sprite = "card_3";
    Card("Image_2").sprite = k.samePair ? "card_3" : "card_5";
    h.Run(kFirstArrival);
    ASSERT_EQ(c().IsSame, k.samePair);
    // A value other than kCardTime makes the refill visible. No time runs between the press and
    // the check, so the button call itself must set the clock.
    h.gm().TimeRemain = 4;
    if (k.pressSame)
      c().SameButton();
    else
      c().NotSameButton();
    if (k.right) {
      EXPECT_EQ(h.TopPopup(), "");
      // One right answer takes the remaining count from 5 to 4; Target counts down while the score
      // goes up.
      EXPECT_EQ(c().Target, 4);
      EXPECT_EQ(h.Get<Text>("Canvas/Score").text, "Score : 10 / 50");
      EXPECT_FLOAT_EQ(h.gm().TimeRemain, QuickDecisionSkillController::kCardTime);
    } else {
      EXPECT_EQ(h.TopPopup(), "PopupFail");
      EXPECT_EQ(h.PopupScore("PopupFail"), "0");
      EXPECT_TRUE(h.play().isGameEnded);
      EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
    }
  }
}

TEST_F(QuickDecisionTest, WrongAnswerCarriesThePointsIntoTheFailPopup) {
  PlayerPrefs::SetInt(kKey, 1);
  h.Open(1);
  h.Run(kFirstArrival);
  AnswerRightly();
  AnswerRightly();
  // Presses the button that contradicts IsSame, after two right answers worth 20 points.
  if (c().IsSame)
    c().NotSameButton();
  else
    c().SameButton();
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.gm().Score, 20);
  EXPECT_EQ(h.PopupScore("PopupFail"), "20");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
  // The level has ended: the clock stands still.
  const float left = h.gm().TimeRemain;
  h.Run(1);
  EXPECT_FLOAT_EQ(h.gm().TimeRemain, left);
}

TEST_F(QuickDecisionTest, FirstCardHasTheSceneTimeAndLaterCardsTenSeconds) {
  // Load is used instead of Open so that GameTime can be changed before the first tick, which
  // copies it to the countdown.
  h.Load(1);
  h.play().GameTime = 30;
  h.engine.Tick(test::kFrame);
  EXPECT_FLOAT_EQ(h.gm().TimeRemain, 30);
  // 20 s without an answer would exhaust a ten-second card, so the first card must be running on
  // the 30 s set above.
  h.Run(20);
  ASSERT_EQ(h.TopPopup(), "");
  AnswerRightly();
  EXPECT_LE(h.gm().TimeRemain, 10);
  // AnswerRightly has already used 0.55 s of the ten. Nine more leave about 0.45 s, and the next
  // 1.1 s run past the end.
  h.Run(9);
  EXPECT_EQ(h.TopPopup(), "");
  h.Run(1.1);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.gm().Score, 10);
  EXPECT_EQ(h.PopupScore("PopupFail"), "10");
  EXPECT_TRUE(h.play().isGameEnded);
}

TEST_F(QuickDecisionTest, UnansweredFirstCardTimesOut) {
  PlayerPrefs::SetInt(kKey, 1);
  h.Open(1);
  const float budget = h.play().GameTime;
  // The first card must arrive before its time is up, or the player could never answer it.
  ASSERT_GT(budget, kFirstArrival);
  // Stops 0.1 s before the limit; the next 0.2 s cross it.
  h.Run(budget - 0.1);
  EXPECT_EQ(h.TopPopup(), "");
  h.Run(0.2);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_EQ(h.PopupScore("PopupFail"), "0");
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

TEST_F(QuickDecisionTest, AnswerDuringASlideCounts) {
  h.Open(1);
  h.Run(kFirstArrival);
  AnswerRightly();
  const bool same = c().IsSame;
  if (same)
    c().SameButton();
  else
    c().NotSameButton();
  // Only 0.1 s of the 0.5 s slide has passed, so the next answer falls in the middle of it.
  h.Run(0.1);
  // The second answer came while the card slid in; it is judged by the pair
  // computed last, and the pair judged next is computed afresh.
  if (c().IsSame)
    c().SameButton();
  else
    c().NotSameButton();
  // Three right answers were given in all, so 2 of the 5 remain.
  EXPECT_EQ(c().Target, 2);
  EXPECT_EQ(h.TopPopup(), "");
  h.Run(1);
  EXPECT_EQ(Card("Image_1").gameObject().localPosition, Vec3::Zero());
}

// After each slide the waiting card is drawn anew; after a differing pair it
// repeats the centre card one time in three on top of the random draw.
TEST_F(QuickDecisionTest, NextCardRepeatsMoreOftenAfterADifferingPair) {
  struct Case {
    bool samePair;
    double expected;
  };
  // The sums assume eight equally likely pictures, so they change with the number of pictures.
  // After a differing pair, 1/3 repeats outright and 1/8 of the other 2/3 repeats by chance, about
  // 0.417; after a same pair only the chance of 0.125 is left.
  const Case cases[] = {{false, 1.0 / 3 + (2.0 / 3) / 8}, {true, 1.0 / 8}};
  h.Open(1);
  h.Run(kFirstArrival);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.samePair);
    const int trials = 2400;
    int repeats = 0;
    for (int i = 0; i < trials; ++i) {
      // The trials run for 2400 * 0.6 = 1440 s in all, so the clock is refilled each time to keep
      // the level from ending.
      h.gm().TimeRemain = 100;
      Card("Image_1").sprite = "card_1";
      Card("Image_2").sprite = k.samePair ? "card_1" : "card_2";
      // Starts the slide directly, without an answer; five right answers would win level 1 and end
      // the trials.
      c().PlayAnim(false);
      h.Run(0.6, 0.3);
      // Image_1 now holds the card that slid in and Image_2 the fresh draw, so equality means a
      // repeat.
      if (Card("Image_2").sprite == Card("Image_1").sprite) ++repeats;
    }
    // With 2400 trials the standard deviation is about 0.010 for the first case and 0.007 for the
    // second, so 0.035 is more than three of them. Fewer trials would need a wider margin.
    EXPECT_NEAR(double(repeats) / trials, k.expected, 0.035);
  }
}

TEST_F(QuickDecisionTest, WinRaisesRecordWhenItIsAtMostOneBelowTheLevel) {
  struct Case {
    int stored, level, after;
  };
  // The record rises by one when it is at least level - 1, also on replaying an easier level: 3
  // stored and level 1 won gives 4. With 0 stored, winning level 2 leaves it at 0.
  const Case cases[] = {{1, 1, 2}, {3, 1, 4}, {1, 2, 2}, {4, 2, 5}, {0, 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << k.stored << ", level " << k.level);
    // Each case needs empty settings: the last one stores nothing and expects 0, though the case
    // before it ended with 5.
    PlayerPrefs::Install(nullptr);
    if (k.stored) PlayerPrefs::SetInt(kKey, k.stored);
    h.Open(k.level);
    h.Run(kFirstArrival);
    // Level 2 needs ten right answers, so the count follows the level.
    for (int i = 0; i < 5 * k.level; ++i) AnswerRightly();
    ASSERT_EQ(h.TopPopup(), "PopupComplete");
    EXPECT_EQ(PlayerPrefs::GetInt(kKey), k.after);
  }
}

TEST_F(QuickDecisionTest, DumpNamesEveryFieldAndShowsTheWidgetsContent) {
  h.Open(1);
  h.Run(kFirstArrival);
  nlohmann::json out;
  c().Dump(out);
  for (const char* field : {"Score", "_score", "ImageDcision", "IsSame", "Image_1", "Image_2",
                            "ButtonSame", "ButtonNotSame", "Target", "ScoreTarget"})
    EXPECT_TRUE(out.contains(field)) << field;
  // Widgets are dumped by content: a text as its string, an image as its sprite name, a button as
  // its object name.
  EXPECT_EQ(out["Score"], "Score : 0 / 50");
  EXPECT_EQ(out["Image_1"], Card("Image_1").sprite);
  EXPECT_EQ(out["Image_2"], Card("Image_2").sprite);
  EXPECT_EQ(out["ButtonSame"], "ButtonSame");
  EXPECT_EQ(out["ButtonNotSame"], "ButtonNotSame");
}

}  // namespace
}  // namespace mg
