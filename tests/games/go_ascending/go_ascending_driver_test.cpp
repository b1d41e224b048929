// Go Ascending played through the automation driver, from the home screen:
// the script reads the numbers on the balls while they show, remembers where
// each one lies, and taps the covered balls from where it remembers them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "go_ascending_lv_max";

struct Remembered {
  int number;
  std::string tap;
};

// The balls a player sees, with the number each one shows ("09" is nine).
std::vector<Remembered> ReadBalls(const json& dump) {
  std::vector<Remembered> out;
  for (const json* ball : test::AllVisible(dump, "Ball(Clone)")) {
    const json* text = test::ChildOf(dump, *ball, "Number_text");
    if (!text || (*text)["visible"] != true) continue;
    out.push_back({std::stoi((*text)["components"]["TextMesh"]["text"].get<std::string>()),
                   test::TapCentre(*ball)});
  }
  std::sort(out.begin(), out.end(),
            [](const Remembered& a, const Remembered& b) { return a.number < b.number; });
  return out;
}

std::string TopPopup(const json& dump) {
  const json& stack =
      (*test::FindObject(dump, "PopupCanvas"))["components"]["GameMessageManager"]["popupStack"];
  return stack.empty() ? "" : stack.back().get<std::string>();
}

// Level 1 from the home screen, the heap read once it has settled.
std::vector<Remembered> OpenAndMemorise(GameDriver& game) {
  game.Send("network online");
  game.OpenLevel("Button_Game_16", 1);
  game.Send("wait 4");
  json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "19-GoAscending") << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "MemoriseCountdown")),
            "Remember the numbers: 6");
  EXPECT_FALSE(test::IsVisible(dump, "_target"));
  // The memorising is timed.
  EXPECT_TRUE(test::IsVisible(dump, "BarChallenger"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "Canvas/BarChallenger/Seconds")), "6");
  return ReadBalls(dump);
}

TEST(GoAscendingDriver, TappingTheRememberedBallsInAscendingOrderWinsThreeHundred) {
  GameDriver game(61);
  std::vector<Remembered> balls = OpenAndMemorise(game);
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  // While the numbers show, taps do nothing.
  game.Send(balls[0].tap);
  json dump = game.Dump();
  EXPECT_EQ(TopPopup(dump), "");
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "_score")), "Score: 0");

  game.Send("wait 6.2");
  dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "_target"));
  EXPECT_TRUE(ReadBalls(dump).empty()) << "the numbers are still shown";
  // Finding is not: no bar run out to 0 over it.
  EXPECT_FALSE(test::IsVisible(dump, "BarChallenger"));
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(test::TextOf(test::FindObject(dump, "_target")),
              "Find: " + std::to_string(balls[i].number));
    game.Send(balls[i].tap);
    dump = game.Dump();
    EXPECT_EQ(test::TextOf(test::FindObject(dump, "_score")),
              "Score: " + std::to_string(100 * (i + 1)));
    EXPECT_EQ(ReadBalls(dump).size(), i + 1) << "a found ball shows its number again";
  }
  game.Send("wait 0.6");
  dump = game.Dump();
  EXPECT_EQ(TopPopup(dump), "PopupComplete") << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "300");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(GoAscendingDriver, TappingALargerNumberFirstLosesAndKeepsTheRecord) {
  GameDriver game(62);
  std::vector<Remembered> balls = OpenAndMemorise(game);
  ASSERT_EQ(balls.size(), 3u);
  game.Send("wait 6.2");
  game.Send(balls[0].tap);
  game.Send(balls[2].tap);
  game.Send("wait 0.6");
  json dump = game.Dump();
  EXPECT_EQ(TopPopup(dump), "PopupFail") << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "100");
  // The memorising countdown ran out long before: the tap lost it, not the clock.
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Reason")),
            "Wrong answer");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

// Every text a ball shows while the numbers are up, at the last level.
std::vector<std::string> BallTexts(const json& dump) {
  std::vector<std::string> out;
  for (const json* ball : test::AllVisible(dump, "Ball(Clone)"))
    if (const json* text = test::ChildOf(dump, *ball, "Number_text"); text && (*text)["visible"] == true)
      out.push_back((*text)["components"]["TextMesh"]["text"].get<std::string>());
  return out;
}

TEST(GoAscendingDriver, NineReadsZeroNineAndNoOtherNumberHasALeadingZero) {
  // Not every board holds a 9 (about one in four at 60 balls): boards are
  // opened until one does.
  bool seen = false;
  for (uint64_t seed = 63; seed < 100 && !seen; ++seed) {
    GameDriver game(test::GameStart{seed, {}, {"--start-scene", "19-GoAscending", "--level", "20"}});
    game.Send("wait 3");
    std::vector<std::string> texts = BallTexts(game.Dump());
    ASSERT_EQ(texts.size(), 60u) << game.Errors();
    for (const std::string& t : texts) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", ball \"" + t + "\"");
      ASSERT_FALSE(t.empty());
      const int n = std::stoi(t);
      // Nine, and only nine, reads with a leading zero.
      EXPECT_EQ(t, n == 9 ? "09" : std::to_string(n));
      seen = seen || n == 9;
    }
    EXPECT_EQ(game.Quit(), 0);
  }
  EXPECT_TRUE(seen) << "no board showed a 9";
}

}  // namespace
}  // namespace mg
