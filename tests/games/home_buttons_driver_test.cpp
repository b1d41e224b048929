// Every game button of the home screen, through its level-select screen, to
// a game scene that runs: the expected scene with its game controller, and a
// screen that moves on its own (clock, lights, pictures) within a few seconds.

#include <gtest/gtest.h>

#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using test::GameDriver;

struct Row {
  const char* button;
  const char* scene;
  const char* controller;
  // What a player taps first to begin, if the scene waits for it.
  const char* start = nullptr;
  // Whether the scene moves by itself: the do-nothing scene stands still.
  bool moves = true;
};

// The game scene's own objects (and the run-long game state) with their
// components, leaving out what the ad networks draw over every scene.
nlohmann::json GameState(const nlohmann::json& dump) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& o : dump["objects"])
    if (o["scene"] == dump["scene"] || o["name"] == "GameManager")
      out.push_back({o["path"], o["active"], o["components"]});
  return out;
}

bool HasComponent(const nlohmann::json& dump, const std::string& component) {
  for (const auto& o : dump["objects"])
    if (o["scene"] == dump["scene"] && o["visible"] == true && o["components"].contains(component))
      return true;
  return false;
}

TEST(HomeButtons, EachOpensItsLevelSelectAndAGameThatRuns) {
  const Row rows[] = {
      {"Button_Game_1", "1-QuickSearchSkill", "QuickSearchSkillController"},
      {"Button_Game_2", "2-LeftVsRightBrainScene", "LeftVsRightBrainController"},
      {"Button_Game_3", "3-MemoryPower", "MemoryPowerController"},
      {"Button_Game_4", "4-RememberFaces", "RememberFacesController"},
      {"Button_Game_5", "5-Concentration", "ConcentrationController"},
      {"Button_Game_6", "5-Concentration", "ConcentrationController"},
      {"Button_Game_7", "8-Multitasking", "MultiTasking"},
      {"Button_Game_9", "9-FocusSkill", "FocusSkill_GameMangrs", "StartButton"},
      {"Button_Game_10", "11-OddNumber", "OddNumberController"},
      {"Button_Game_11", "9-FocusSkill", "FocusSkill_GameMangrs", "StartButton"},
      {"Button_Game_12", "13-QuickDecisionSkill", "QuickDecisionSkillController"},
      {"Button_Game_13", "14-GridChallenge", "GridChallengerController"},
      {"Button_Game_14", "16-WordMemoryChallenge", "WordMemoryChallenge"},
      {"Button_Game_15", "9-FocusSkill", "FocusSkill_GameMangrs", "StartButton"},
      {"Button_Game_16", "19-GoAscending", "GoAscendingController"},
      {"Button_Game_17", "20-OddOneOut", "OddOneOutController"},
      {"Button_Game_18", "21-Speedmoving", "SpeedMovingController"},
      {"Button_Game_19", "22-Anagram", "AnagramController"},
      {"Button_Game_20", "23-FastestFingers", "FastestFingersController", nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    GameDriver game(7);
    game.Send("wait 2");
    game.Send(std::string("tap ") + r.button);
    game.Send("wait 0.5");
    nlohmann::json dump = game.Dump();
    ASSERT_EQ(dump["scene"], "LevelSelectScene") << game.Errors();
    ASSERT_TRUE(test::IsVisible(dump, "Level_1"));
    game.Send("tap Level_1");
    game.Send("wait 0.2");
    dump = game.Dump();
    EXPECT_EQ(dump["scene"], r.scene);
    EXPECT_TRUE(HasComponent(dump, r.controller)) << "no " << r.controller;
    if (r.start) {
      game.Send(std::string("tap ") + r.start);
      dump = game.Dump();
    }
    const nlohmann::json before = GameState(dump);
    game.Send("wait 3");
    dump = game.Dump();
    EXPECT_EQ(dump["scene"], r.scene);
    EXPECT_EQ(GameState(dump) != before, r.moves)
        << "the scene " << (r.moves ? "stood still" : "moved");
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
  }
}

}  // namespace
}  // namespace mg
