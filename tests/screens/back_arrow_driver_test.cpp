// The on-screen back arrow, tapped through the driver, goes where the back
// key goes, on every screen that shows one.

#include <gtest/gtest.h>

#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

struct Row {
  // The home button that leads to the screen; with `level`, Level_1 of its
  // level select is tapped as well.
  const char* button;
  bool level;
  const char* screen;
  const char* lands;
};

// Opens the row's screen and leaves it by `how` ("back" or "tap BackArrow");
// returns the scene shown a second later.
std::string Leave(const Row& r, const std::string& how) {
  GameDriver game(7);
  game.Send("wait 2");
  game.Send(std::string("tap ") + r.button);
  game.Send("wait 0.5");
  if (r.level) {
    game.Send("tap Level_1");
    game.Send("wait 0.5");
  }
  nlohmann::json dump = game.Dump();
  EXPECT_EQ(dump["scene"], r.screen) << game.Errors();
  const nlohmann::json* arrow = test::FindVisible(dump, "BackArrow");
  EXPECT_NE(arrow, nullptr) << "no back arrow on " << r.screen;
  if (arrow) {
    // Top left, and nothing of the screen's own drawn over it.
    EXPECT_LT((*arrow)["rect"][0].get<double>(), 40);
    EXPECT_LT((*arrow)["rect"][1].get<double>(), 60);
  }
  game.Send(how);
  game.Send("wait 1");
  std::string scene = game.Dump()["scene"];
  EXPECT_EQ(game.Quit(), 0) << game.Errors();
  return scene;
}

TEST(BackArrow, LandsWhereTheBackKeyLands) {
  const Row rows[] = {
      {"Button_Game_10", false, "LevelSelectScene", "HomeScene"},
      {"Button_Game_1", true, "1-QuickSearchSkill", "LevelSelectScene"},
      {"Button_Game_2", true, "2-LeftVsRightBrainScene", "LevelSelectScene"},
      {"Button_Game_3", true, "3-MemoryPower", "LevelSelectScene"},
      {"Button_Game_4", true, "4-RememberFaces", "LevelSelectScene"},
      {"Button_Game_5", true, "5-Concentration", "LevelSelectScene"},
      {"Button_Game_7", true, "8-Multitasking", "HomeScene"},
      {"Button_Game_9", true, "9-FocusSkill", "LevelSelectScene"},
      {"Button_Game_10", true, "11-OddNumber", "LevelSelectScene"},
      {"Button_Game_12", true, "13-QuickDecisionSkill", "LevelSelectScene"},
      {"Button_Game_13", true, "14-GridChallenge", "LevelSelectScene"},
      {"Button_Game_14", true, "16-WordMemoryChallenge", "LevelSelectScene"},
      {"Button_Game_16", true, "19-GoAscending", "LevelSelectScene"},
      {"Button_Game_17", true, "20-OddOneOut", "LevelSelectScene"},
      {"Button_Game_18", true, "21-Speedmoving", "LevelSelectScene"},
      {"Button_Game_19", true, "22-Anagram", "LevelSelectScene"},
      {"Button_Game_20", true, "23-FastestFingers", "LevelSelectScene"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    const std::string byKey = Leave(r, "back");
    const std::string byArrow = Leave(r, "tap BackArrow");
    EXPECT_EQ(byArrow, byKey);
    EXPECT_EQ(byKey, r.lands);
  }
}

}  // namespace
}  // namespace mg
