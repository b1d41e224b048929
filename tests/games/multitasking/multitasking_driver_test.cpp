// Multitasking played through the automation driver, from the home screen,
// working out each sum as a player would.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "multitasking_lv_max";

// Whether the half's proposal ("19?") is the true result of its sum ("12 + 7").
bool ProposalIsTrue(const json& dump, const std::string& half) {
  // Both texts come from the same dump, so the sum and the proposal belong to the same question.
  const std::string base = "Canvas/GamePanel/Half" + half + "/";
  std::istringstream in(test::TextOf(test::FindPath(dump, base + "MathText")));
  int a = 0, b = 0;
  char op = 0;
  in >> a >> op >> b;
  // Whatever is not +, - or * is taken as a division in whole numbers: "18 / 6" gives 3, to be
  // matched with "3?".
  const int r = op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b;
  return test::TextOf(test::FindPath(dump, base + "ResultPill/ResultText")) ==
         std::to_string(r) + "?";
}

// The ASSERTs need a function returning void, so the dump stays in here and the tests take their
// own.
void OpenLevelOne(GameDriver& game) {
  game.OpenLevel("Button_Game_7", 1);
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "8-Multitasking");
  ASSERT_EQ(test::TextOf(test::FindPath(dump, "Canvas/TopBar/ScoreText")), "Score: 0 / 200");
}

TEST(MultitaskingDriver, TwentyRightAnswersThenALostHalfWinLevelOne) {
  GameDriver game(31);
  OpenLevelOne(game);
  for (int i = 0; i < 20; ++i) {
    // A right answer brings a new question, so the board is dumped afresh before the next tap.
    // Twenty answers of 10 points make 200, the target.
    const bool yes = ProposalIsTrue(game.Dump(), "Top");
    game.Send(yes ? "tap TrueTop" : "tap FalseTop");
  }
  json dump = game.Dump();
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "Canvas/TopBar/ScoreText")), "Score: 200 / 200");
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  // The bottom half runs out of time three times.
  game.Send("wait 30.5");
  // Three time-outs of ten seconds make 30; the extra half second lets the last one fall.
  dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupComplete/Panel/Score_Win")), "200");
  json settings = game.Settings();
  EXPECT_EQ(test::RecordOf(settings, kKey), 2);
  EXPECT_EQ(test::RecordOf(settings, "MULTITASKING_UNLOCKED_LEVEL"), 2);
  std::ifstream file(game.DataDir() + "/settings.json");
  ASSERT_TRUE(file.good());
  // The record must also have reached the file, which is read here while the game still runs.
  EXPECT_EQ(json::parse(file)["ints"][kKey], 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(MultitaskingDriver, ALostHalfBelowTheTargetLosesAndKeepsTheRecord) {
  GameDriver game(32);
  OpenLevelOne(game);
  // Three right answers in the bottom half give 30 points, far below 200. The top half gets no
  // answer, so its three hearts go at about 10, 20 and 30 seconds.
  for (int i = 0; i < 3; ++i) {
    const bool yes = ProposalIsTrue(game.Dump(), "Bot");
    game.Send(yes ? "tap TrueBot" : "tap FalseBot");
  }
  game.Send("wait 30.5");
  json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "30");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(MultitaskingDriver, TheBackKeyDuringPlayLeavesForHome) {
  GameDriver game(33);
  OpenLevelOne(game);
  game.Send("wait 2");
  game.Send("back");
  game.Send("wait 0.2");
  EXPECT_EQ(game.Dump()["scene"], "HomeScene");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
