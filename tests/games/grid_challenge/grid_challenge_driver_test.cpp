// Grid Challenge played through the automation driver, from the home screen:
// the script watches which cells light up, then taps them in that order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

constexpr const char* kKey = "memory_grid_lv_max";

std::string CellPath(int i) { return "Canvas/Board/Holder/" + std::to_string(i); }

std::string Line(const nlohmann::json& dump) {
  return test::TextOf(test::FindPath(dump, "Canvas/InstructionPanel/Instruction"));
}

// The lit cells in the order they lit, sampled every quarter second (each
// stays lit for half a second) until the line asks to repeat.
std::vector<int> WatchSequence(GameDriver& game, nlohmann::json& dump) {
  std::vector<int> seen;
  for (int tries = 0; tries < 40; ++tries) {
    dump = game.Dump();
    if (Line(dump).rfind("Now repeat", 0) == 0) break;
    for (int i = 0; i < 9; ++i) {
      if (test::SpriteOf(test::FindPath(dump, CellPath(i))) != "grid_cell_lit") continue;
      if (seen.empty() || seen.back() != i) seen.push_back(i);
    }
    game.Send("wait 0.25");
  }
  return seen;
}

// Plays level 1; `rightTaps` right taps, then a wrong one if that is fewer
// than the whole sequence.
nlohmann::json PlayLevelOne(GameDriver& game, size_t rightTaps) {
  game.OpenLevel("Button_Game_13", 1);
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], "14-GridChallenge");
  EXPECT_EQ(Line(dump), "Watch the order: 3 cells");
  std::vector<int> seen = WatchSequence(game, dump);
  EXPECT_EQ(seen.size(), 3u) << "cells lit at level 1";
  for (size_t n = 0; n < seen.size(); ++n) {
    if (n == rightTaps) {
      // The cell lit after the next one.
      game.Send(test::TapCentre(*test::FindPath(dump, CellPath(seen[(n + 1) % seen.size()]))));
      game.Send("wait 0.1");
      return game.Dump();
    }
    game.Send(test::TapCentre(*test::FindPath(dump, CellPath(seen[n]))));
    game.Send("wait 0.1");
    dump = game.Dump();
    if (n + 1 < seen.size()) {
      EXPECT_EQ(test::SpriteOf(test::FindPath(dump, CellPath(seen[n]))), "grid_cell_lit");
      EXPECT_NE(test::FindPath(dump, CellPath(seen[n]) + "/Tick(Clone)"), nullptr);
    }
  }
  return dump;
}

TEST(GridChallengeDriver, RepeatingTheLitCellsWinsAndRaisesTheRecord) {
  GameDriver game(31);
  nlohmann::json dump = PlayLevelOne(game, 3);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(GridChallengeDriver, WrongCellLosesAndKeepsTheRecord) {
  GameDriver game(32);
  nlohmann::json dump = PlayLevelOne(game, 1);
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
