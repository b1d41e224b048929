// Anagram played through the automation driver, from the home screen: the
// script reads the jumbled letters, sorts them and taps the option that
// reads so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

// Settings key of the record these tests read back: 1 after a loss on level 1, 2 after a win
// there.
constexpr const char* kKey = "anagram_lv_max";

std::string Shown(const nlohmann::json& dump, const std::string& path) {
  return test::TextOf(test::FindPath(dump, path));
}

// The option button reading the sorted letters, and another one.
struct Options {
  std::string right, wrong;
};

// Sorting the question's letters gives the text the right option must show: "bca" looks for "abc".
// `right` stays empty when no button matches and `wrong` when all four do; otherwise each holds
// the last button of its kind.
Options Read(const nlohmann::json& dump) {
  std::string sorted = Shown(dump, "Canvas/QuestionPanel/Question");
  std::sort(sorted.begin(), sorted.end());
  Options o;
  for (int k = 1; k <= 4; ++k) {
    const std::string button = "Button_Answer_" + std::to_string(k);
    if (Shown(dump, "Canvas/" + button + "/Answer_" + std::to_string(k)) == sorted)
      o.right = button;
    else
      o.wrong = button;
  }
  return o;
}

// Plays level 1: `rightAnswers` right answers, then a wrong one if that is
// fewer than ten.
nlohmann::json PlayLevelOne(GameDriver& game, int rightAnswers) {
  game.OpenLevel("Button_Game_19", 1);
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "22-Anagram");
  for (int n = 0; n < 10; ++n) {
    // The round counts from 1 and the score from 0: after three right answers the lines read "4/
    // 10" and "Score : 3".
    EXPECT_EQ(Shown(dump, "Canvas/StatusPanel/Round"), std::to_string(n + 1) + "/ 10");
    EXPECT_EQ(Shown(dump, "Canvas/StatusPanel/TargetScore"), "Score : " + std::to_string(n));
    Options o = Read(dump);
    if (o.right.empty() || o.wrong.empty()) {
      ADD_FAILURE() << "question " << n + 1 << " has no single right option";
      return dump;
    }
    // With `rightAnswers` at 10 the wrong option is never picked, because n ends at 9.
    game.Send("tap " + (n == rightAnswers ? o.wrong : o.right));
    game.Send("wait 0.5");
    dump = game.Dump();
    if (n == rightAnswers) break;
    // The tenth answer is left out, since that one is meant to bring the popup up.
    if (n < 9) {
      EXPECT_FALSE(test::IsVisible(dump, "PopupComplete")) << "after answer " << n + 1;
    }
  }
  return dump;
}

TEST(AnagramDriver, TenthRightAnswerWinsAndRaisesTheRecord) {
  GameDriver game(41);
  nlohmann::json dump = PlayLevelOne(game, 10);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(Shown(dump, "Canvas/StatusPanel/TargetScore"), "Score : 9");
  EXPECT_EQ(Shown(dump, "Canvas/StatusPanel/Round"), "10/ 10");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(AnagramDriver, WrongOptionLosesAndKeepsTheRecord) {
  GameDriver game(42);
  // Questions one to four are answered rightly and the fifth wrongly.
  nlohmann::json dump = PlayLevelOne(game, 4);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(AnagramDriver, UnansweredQuestionTimesOut) {
  GameDriver game(43);
  game.OpenLevel("Button_Game_19", 1);
  // Level 1 gives 10 s a question, so 9.5 s falls just short of the limit and one more second
  // passes it.
  game.Send("wait 9.5");
  EXPECT_FALSE(test::IsVisible(game.Dump(), "PopupFail"));
  game.Send("wait 1");
  ASSERT_TRUE(test::IsVisible(game.Dump(), "PopupFail")) << game.Errors();
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
