// Word Memory played through the automation driver, from the home screen:
// note every word that rises past, then answer from memory.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "word_memory_lv_max";

bool Asking(const json& dump) { return test::IsVisible(dump, "Button_Yes"); }

// Watches the stream until the first question, noting every word in it.
std::set<std::string> WatchTheStream(GameDriver& game) {
  game.OpenLevel("Button_Game_14", 1);
  std::set<std::string> seen;
  for (int step = 0; step < 200; ++step) {
    json dump = game.Dump();
    EXPECT_EQ(dump["scene"], "16-WordMemoryChallenge");
    for (const json& o : dump["objects"])
      if (o["visible"].get<bool>() && o["path"].get<std::string>().starts_with("Holder/") &&
          o["components"].contains("TextMesh"))
        seen.insert(o["components"]["TextMesh"]["text"].get<std::string>());
    if (Asking(dump)) break;
    game.Send("wait 0.1");
  }
  return seen;
}

// Answers the question on screen, rightly or not, from what was seen.
void Answer(GameDriver& game, const std::set<std::string>& seen, bool rightly) {
  json dump = game.Dump();
  ASSERT_TRUE(Asking(dump));
  const std::string word = test::TextOf(test::FindObject(dump, "Question_Text"));
  const bool wasShown = seen.count(word) == 1;
  game.Send(wasShown == rightly ? "tap Button_Yes" : "tap Button_No");
}

TEST(WordMemoryDriver, TwoRightAnswersWinLevelOne) {
  GameDriver game(41);
  const std::set<std::string> seen = WatchTheStream(game);
  EXPECT_EQ(seen.size(), 4u);
  Answer(game, seen, true);
  game.Send("wait 0.3");
  Answer(game, seen, true);
  json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "100");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(WordMemoryDriver, OneWrongAnswerLosesAndKeepsTheRecord) {
  GameDriver game(42);
  const std::set<std::string> seen = WatchTheStream(game);
  Answer(game, seen, false);
  json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "0");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
