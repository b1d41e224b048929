// Quick Decision played through the automation driver, from the home screen,
// by looking at the cards as a player would.

#include <gtest/gtest.h>

#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "memory_back_lv_max";

std::string CentreCard(const nlohmann::json& dump) {
  return test::SpriteOf(test::FindPath(dump, "Canvas/Cards/Image_1"));
}

// Plays level 1: remembers the card in the centre, waits for the next one to
// arrive and answers; `wrongAt` names the answer to get wrong (-1: none).
// Returns the dump with the result popup open.
nlohmann::json PlayLevelOne(GameDriver& game, int wrongAt) {
  game.OpenLevel("Button_Game_12", 1);
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "13-QuickDecisionSkill");
  EXPECT_FALSE(test::IsVisible(dump, "ButtonSame"));
  std::string previous = CentreCard(dump);
  for (int answer = 0; answer < 5; ++answer) {
    // The buttons show once the first card has arrived; later cards take 0.5 s.
    for (int tries = 0; tries < 30 && !test::IsVisible(dump, "ButtonSame"); ++tries) {
      game.Send("wait 0.1");
      dump = game.Dump();
    }
    if (!test::IsVisible(dump, "ButtonSame")) {
      ADD_FAILURE() << "the answer buttons never showed";
      return dump;
    }
    const std::string current = CentreCard(dump);
    const bool same = current == previous;
    const bool say = answer == wrongAt ? !same : same;
    game.Send(say ? "tap ButtonSame" : "tap ButtonNotSame");
    if (answer == wrongAt) return game.Dump();
    EXPECT_EQ(test::TextOf(test::FindPath(game.Dump(), "Canvas/Score")),
              "Score : " + std::to_string(10 * (answer + 1)) + " / 50");
    previous = current;
    game.Send("wait 0.6");
    dump = game.Dump();
  }
  return dump;
}

TEST(QuickDecisionDriver, WinningLevelOneShowsFiftyAndRaisesTheRecord) {
  GameDriver game(11);
  nlohmann::json dump = PlayLevelOne(game, -1);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "50");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(QuickDecisionDriver, WrongAnswerLosesAndKeepsTheRecord) {
  GameDriver game(12);
  nlohmann::json dump = PlayLevelOne(game, 2);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "20");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(QuickDecisionDriver, WaitingOutTheClockLoses) {
  GameDriver game(13);
  game.OpenLevel("Button_Game_12", 1);
  game.Send("wait 13");
  nlohmann::json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "0");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
