/*
 * Tests the sorting of letters on its own, then the quiz built on it, by opening levels in a scene
 * harness and calling the controller's button handlers directly instead of tapping the screen. The
 * fixture asks the controller which option is marked right, answers with that one or its
 * neighbour, and the tests read the outcome from the scene's texts, the popup on top and the
 * stored record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/anagram/AnagramController.h"
#include "games/anagram/AnagramScene.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "support/SceneHarness.h"

namespace mg {
namespace {

constexpr const char* kKey = GameConsts::ANAGRAM_LV_MAX;

TEST(AnagramAlphabetize, SortsByCodeValueKeepingEveryCharacter) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Some literals are split after a hex escape because the A or a that follows is itself a hex
  // digit and would be read as part of the escape.
  const Case cases[] = {
      {"bca", "abc"},
      // Capitals sort before small letters.
      {"Cab", "Cab"},
      {"cAb", "Abc"},
      {"BAAB", "AABB"},
      {"", ""},
      // A character of several bytes moves as one.
      {"\xC3\x89" "A", "A\xC3\x89"},
      {"z\xE2\x82\xAC" "a", "az\xE2\x82\xAC"},
      // A stray byte is kept, not dropped.
      {"b\xFF" "a", "ab\xFF"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    EXPECT_EQ(AnagramController::Alphabetize(k.in), k.out);
  }
}

class AnagramTest : public ::testing::Test {
 protected:
  AnagramController& c() { return h.Get<AnagramController>("AnagramController"); }
  std::string Shown(const std::string& path) { return h.Get<Text>(path).text; }
  // k counts from 0 but the object names from 1, so Option(0) reads
  // Canvas/Button_Answer_1/Answer_1.
  std::string Option(int k) { return Shown("Canvas/Button_Answer_" + std::to_string(k + 1) +
                                           "/Answer_" + std::to_string(k + 1)); }
  void Tap(int k) {
    switch (k) {
      case 0: c().Answer_1_Button(); break;
      case 1: c().Answer_2_Button(); break;
      case 2: c().Answer_3_Button(); break;
      default: c().Answer_4_Button(); break;
    }
  }
  void AnswerRightly() { Tap(c().RightOption()); }
  // The next option, wrapping round: if 3 is right, this gives 0.
  int WrongOption() { return (c().RightOption() + 1) % 4; }

  test::SceneHarness h{GameManager::GameState::ANAGRAM};
};

TEST_F(AnagramTest, LevelSetsPiecesAndSecondsPerQuestion) {
  struct Case {
    int level, played, pieces;
    float seconds;
  };
  // Pieces are the level plus 2 and seconds 8 plus twice the level, so level 15 has 17 pieces and
  // 38 s.
  const Case cases[] = {{1, 1, 3, 10}, {2, 2, 4, 12}, {15, 15, 17, 38},
                        // Above 15, the level itself is lowered first.
                        {16, 15, 17, 38}, {20, 15, 17, 38}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    h.Open(k.level);
    EXPECT_EQ(h.gm().Level, k.played);
    EXPECT_EQ(c().pieces(), k.pieces);
    EXPECT_TRUE(h.play().isTimeMode);
    EXPECT_FLOAT_EQ(h.play().GameTime, k.seconds);
    EXPECT_NEAR(h.gm().TimeRemain, k.seconds, 0.021);
    EXPECT_EQ(Shown("Canvas/StatusPanel/TargetScore"), "Score : 0");
    EXPECT_EQ(Shown("Canvas/StatusPanel/Round"), "1/ 10");
    const std::string q = Shown("Canvas/QuestionPanel/Question");
    // size() counts bytes, so this holds only while the question uses one-byte characters.
    EXPECT_EQ(q.size(), size_t(k.pieces));
    const int right = c().RightOption();
    ASSERT_GE(right, 0);
    EXPECT_EQ(Option(right), AnagramController::Alphabetize(q));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Option(i).size(), size_t(k.pieces));
  }
}

TEST_F(AnagramTest, TenthRightAnswerWins) {
  PlayerPrefs::SetInt(kKey, 2);
  h.Open(2);
  for (int n = 1; n <= 9; ++n) {
    // Lets a second go by, so that a countdown that was not restarted would show about 11 below
    // instead of 12.
    h.Run(1);
    AnswerRightly();
    EXPECT_EQ(Shown("Canvas/StatusPanel/TargetScore"), "Score : " + std::to_string(n));
    EXPECT_EQ(Shown("Canvas/StatusPanel/Round"), std::to_string(n + 1) + "/ 10");
    // Each question restarts the countdown.
    EXPECT_FLOAT_EQ(h.gm().TimeRemain, 12);
    // Only the new question's option is marked.
    const std::string q = Shown("Canvas/QuestionPanel/Question");
    EXPECT_EQ(Option(c().RightOption()), AnagramController::Alphabetize(q));
  }
  ASSERT_EQ(h.TopPopup(), "");
  AnswerRightly();
  EXPECT_EQ(h.TopPopup(), "PopupComplete");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 3);
  // The lines stay as the tenth question showed them.
  EXPECT_EQ(Shown("Canvas/StatusPanel/TargetScore"), "Score : 9");
  EXPECT_EQ(Shown("Canvas/StatusPanel/Round"), "10/ 10");
  EXPECT_EQ(h.PopupScore("PopupComplete"), "100");
}

TEST_F(AnagramTest, OnlyTheMarkedOptionCountsEvenWhenAnotherReadsTheSame) {
  PlayerPrefs::SetInt(kKey, 1);
  h.gm().Score = 700;
  h.Open(1);
  AnswerRightly();
  const int wrong = WrongOption();
  // Makes a wrong button read exactly like the right one, so a comparison by text would accept it;
  // the loss shows that the marked position decides.
  h.Get<Text>("Canvas/Button_Answer_" + std::to_string(wrong + 1) + "/Answer_" +
              std::to_string(wrong + 1))
      .text = Option(c().RightOption());
  Tap(wrong);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  // A score left by an earlier game does not reach this game's popup.
  EXPECT_EQ(h.PopupScore("PopupFail"), "0");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
}

TEST_F(AnagramTest, RunningOutOfTimeOnAQuestionLoses) {
  h.Open(1);
  h.Run(9);
  AnswerRightly();
  // The answer put the clock back to 10 s, so 0.1 s is left here and the next 0.2 s uses it up.
  h.Run(9.9);
  EXPECT_EQ(h.TopPopup(), "");
  h.Run(0.2);
  EXPECT_EQ(h.TopPopup(), "PopupFail");
  EXPECT_TRUE(h.play().isGameEnded);
  EXPECT_EQ(PlayerPrefs::GetInt(kKey), 0);
}

}  // namespace
}  // namespace mg
