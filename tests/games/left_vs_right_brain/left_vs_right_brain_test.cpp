#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "games/left_vs_right_brain/LeftVsRightBrainController.h"
#include "games/left_vs_right_brain/LeftVsRightBrainScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "screens/ScreenScenes.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/Theme.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

using ColorImage = LeftVsRightBrainController::ColorImage;
constexpr float kSeconds = float(kLeftVsRightBrainSecondsPerQuestion);
const std::array<std::string, 6> kWords = {"Red", "Green", "Blue", "Black", "White", "Yellow"};

struct LeftVsRightBrain : ::testing::Test {
  test::SceneHarness h{GameManager::GameState::LEFT_VS_RIGHT_BRAIN, 5, RegisterScreenScenes};
  GameManager* gm = &h.gm();

  // Opens the level and runs its set-up in a short first frame.
  LeftVsRightBrainController& Open(int level) {
    h.Open(level, 0.001);
    return *LeftVsRightBrainController::instance;
  }
  void Run(double seconds) { h.Run(seconds); }
  void Tap(const std::string& name) { h.Tap(name); }
  // Taps the button that answers the current question right.
  void AnswerRight(const LeftVsRightBrainController& c) {
    Tap(c.IsAnswer ? "Button_True" : "Button_False");
  }
  std::vector<std::string> OpenPopups() { return h.OpenPopups(); }
  GamePlayController& Play() { return h.play(); }
};

// The word that names a picture colour.
const std::string& WordOf(ColorImage c) { return kWords[size_t(int(c) - 1)]; }

struct LevelRow {
  int level;
  int playedLevel;
  int target;
  const char* scoreLine;
};

TEST_F(LeftVsRightBrain, LevelSetsTargetScoreLineAndClock) {
  const LevelRow rows[] = {
      {1, 1, 10, "Score: 0 / 100"},
      {2, 2, 15, "Score: 0 / 150"},
      {10, 10, 55, "Score: 0 / 550"},
      {20, 20, 105, "Score: 0 / 1050"},
      // After Next Level from level 20: level 20 again.
      {21, 20, 105, "Score: 0 / 1050"},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    gm->Score = 70;
    LeftVsRightBrainController& c = Open(row.level);
    EXPECT_EQ(gm->Level, row.playedLevel);
    EXPECT_EQ(c.Target, row.target);
    EXPECT_EQ(c.Score->text, row.scoreLine);
    EXPECT_EQ(c._score, 0);
    EXPECT_EQ(gm->Score, 0);
    EXPECT_FLOAT_EQ(Play().GameTime, kSeconds);
    EXPECT_FLOAT_EQ(gm->TimeRemain, kSeconds);
    EXPECT_TRUE(Play().isTimeMode);
    EXPECT_NE(c._color, ColorImage::NONE);
  }
}

// Over many questions: the picture's sprite and tint follow its colour, the
// answer is whether the word names that colour whatever the ink, the ink is
// never white, and a question after a "yes" never repeats the word.
TEST_F(LeftVsRightBrain, QuestionsKeepPictureWordAndAnswerConsistent) {
  LeftVsRightBrainController& c = Open(1);
  const Color colors[6] = {c._Red, c._Green, c._Blue, c._Black, c._White, c._Yellow};
  int stroopMatches = 0, whiteWordInBlack = 0, blackWordInYellow = 0;
  for (int i = 0; i < 5000; ++i) {
    const std::string before = c.TextMain->text;
    const bool wasMatch = c.IsAnswer;
    c.RefreshTextAndImage();
    ASSERT_NE(c._color, ColorImage::NONE);
    const size_t k = size_t(int(c._color) - 1);
    ASSERT_EQ(c.GridImage->sprite, c.ListImage[k]);
    ASSERT_EQ(c.GridImage->color, colors[k]);
    ASSERT_EQ(c.IsAnswer, c.TextMain->text == WordOf(c._color)) << c.TextMain->text;
    ASSERT_NE(c.TextMain->color, c._White);
    if (wasMatch) {
      ASSERT_NE(c.TextMain->text, before) << i;
    }
    if (c.IsAnswer && c.TextMain->color != colors[k]) ++stroopMatches;
    if (c.IsAnswer && c._color == ColorImage::WHITE && c.TextMain->color == c._Black)
      ++whiteWordInBlack;
    if (c.IsAnswer && c._color == ColorImage::BLACK && c.TextMain->color == c._Yellow)
      ++blackWordInYellow;
  }
  // Matches whose ink disagrees with the picture, as the two classic cases.
  EXPECT_GT(stroopMatches, 100);
  EXPECT_GT(whiteWordInBlack, 0);
  EXPECT_GT(blackWordInYellow, 0);
}

// After a "no" question (and at the start) a third of the questions are forced
// matches that keep the ink; the rest pick one of the five other words.
TEST_F(LeftVsRightBrain, ForcedMatchComesAThirdOfTheTimeAfterANoAndKeepsTheInk) {
  LeftVsRightBrainController& c = Open(1);
  const Color marker = theme::kWordPurple;  // an ink the game never chooses
  const int n = 6000;
  int kept = 0, matches = 0;
  for (int i = 0; i < n; ++i) {
    c.IsAnswer = false;
    c.TextMain->color = marker;
    c.RefreshTextAndImage();
    if (c.TextMain->color == marker) {
      ++kept;
      ASSERT_TRUE(c.IsAnswer);
      ASSERT_EQ(c.TextMain->text, WordOf(c._color));
    }
    matches += c.IsAnswer;
  }
  EXPECT_NEAR(double(kept) / n, 1.0 / 3, 0.03);
  // 1/3 forced plus 2/3 of a one-in-six chance.
  EXPECT_NEAR(double(matches) / n, 4.0 / 9, 0.03);

  int afterYes = 0;
  for (int i = 0; i < n; ++i) {
    c.IsAnswer = true;
    c.RefreshTextAndImage();
    afterYes += c.IsAnswer;
  }
  EXPECT_NEAR(double(afterYes) / n, 1.0 / 6, 0.03);
}

struct AnswerRow {
  bool isMatch;
  const char* button;
  bool right;
};

TEST_F(LeftVsRightBrain, EachButtonIsRightOnlyForItsAnswer) {
  const AnswerRow rows[] = {
      {true, "Button_True", true},
      {true, "Button_False", false},
      {false, "Button_False", true},
      {false, "Button_True", false},
  };
  for (const AnswerRow& row : rows) {
    SCOPED_TRACE(std::string(row.button) + (row.isMatch ? " on a match" : " on no match"));
    PlayerPrefs::SetInt(GameConsts::TRUE_COLOR_LV_MAX, 2);
    LeftVsRightBrainController& c = Open(1);
    AnswerRight(c);  // one counted answer first, so the fail shows a score
    Run(1);
    // Make the current question the case of the row.
    c.IsAnswer = row.isMatch;
    Tap(row.button);
    if (row.right) {
      EXPECT_EQ(c._score, 2);
      EXPECT_EQ(gm->Score, 20);
      EXPECT_EQ(c.Score->text, "Score: 20 / 100");
      EXPECT_NEAR(gm->TimeRemain, kSeconds, 0.05);
      EXPECT_FALSE(Play().isGameEnded);
      EXPECT_TRUE(OpenPopups().empty());
    } else {
      EXPECT_EQ(c._score, 1);
      EXPECT_EQ(gm->Score, 10);
      EXPECT_TRUE(Play().isGameEnded);
      EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupFail"});
      EXPECT_EQ(GameMessageManager::Instance->popupFail->Score->text, "10");
    }
    EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::TRUE_COLOR_LV_MAX), 2);
  }
}

TEST_F(LeftVsRightBrain, LevelOneIsWonOnTheEleventhRightAnswerAndRaisesTheRecordByOne) {
  // Level 1 replayed after level 6 was reached: the record still rises by one.
  PlayerPrefs::SetInt(GameConsts::TRUE_COLOR_LV_MAX, 6);
  LeftVsRightBrainController& c = Open(1);
  for (int i = 1; i <= 10; ++i) {
    Run(0.5);
    AnswerRight(c);
    ASSERT_TRUE(OpenPopups().empty()) << i;
  }
  EXPECT_EQ(c.Score->text, "Score: 100 / 100");
  EXPECT_EQ(c._score, 10);
  Run(0.5);
  AnswerRight(c);
  EXPECT_EQ(c._score, 10);
  EXPECT_EQ(c.Score->text, "Score: 100 / 100");
  EXPECT_TRUE(Play().isGameEnded);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupComplete"});
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::TRUE_COLOR_LV_MAX), 7);
  EXPECT_EQ(gm->Score, 100);
  EXPECT_EQ(GameMessageManager::Instance->popupComplete->Score_Win->text, "100");

  // The clock stopped above zero, so no fail follows the win.
  const float left = gm->TimeRemain;
  Run(kSeconds + 1);
  EXPECT_GT(left, 0);
  EXPECT_FLOAT_EQ(gm->TimeRemain, left);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupComplete"});
}

TEST_F(LeftVsRightBrain, EachQuestionHasItsOwnClockAndATimeOutFails) {
  PlayerPrefs::SetInt(GameConsts::TRUE_COLOR_LV_MAX, 1);
  LeftVsRightBrainController& c = Open(1);
  // Answering just in time, again and again, never runs out.
  for (int i = 0; i < 4; ++i) {
    Run(kSeconds - 0.3);
    ASSERT_TRUE(OpenPopups().empty()) << i;
    AnswerRight(c);
  }
  EXPECT_EQ(c._score, 4);
  Run(kSeconds + 0.1);
  EXPECT_TRUE(Play().isGameEnded);
  EXPECT_LE(gm->TimeRemain, 0);
  // The check repeats every frame; the stack holds the fail popup once.
  Run(1);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PopupFail"});
  EXPECT_EQ(GameMessageManager::Instance->popupFail->Score->text, "40");
  EXPECT_EQ(PlayerPrefs::GetInt(GameConsts::TRUE_COLOR_LV_MAX), 1);
}

}  // namespace
}  // namespace mg
