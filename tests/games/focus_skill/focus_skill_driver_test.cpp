// Focus Skill played through the automation driver, from the home screen:
// read the digit and the number to avoid, tap or hold back.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "number_tap_lv_max";

const json& Controller(const json& dump) {
  return test::FindObject(dump, "FocusSkill_GameMangrs")->at("components").at(
      "FocusSkill_GameMangrs");
}

// Opens level 1 from `gameButton` and presses Start.
void StartLevelOne(GameDriver& game, const std::string& gameButton) {
  game.OpenLevel(gameButton, 1);
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "9-FocusSkill");
  ASSERT_TRUE(test::IsVisible(dump, "PreGamePanel"));
  game.Send("tap StartButton");
  ASSERT_TRUE(test::IsVisible(game.Dump(), "TapArea"));
}

// Taps once for every digit but the number to avoid until a popup opens.
json PlayRightly(GameDriver& game) {
  // About two steps a second of play; level 3 lasts 30 s.
  for (int step = 0; step < 600; ++step) {
    json dump = game.Dump();
    if (test::IsVisible(dump, "PopupComplete") || test::IsVisible(dump, "PopupFail")) return dump;
    const json& c = Controller(dump);
    const std::string digit = test::TextOf(test::FindObject(dump, "RandomNumberText"));
    const std::string avoid = test::TextOf(test::FindObject(dump, "TextNumber"));
    // Clear of the change of digit: the screen shows a new digit from the
    // frame after it is drawn, and a tap's two frames could straddle the change.
    const double shownFor = c["_currentTime"].get<double>();
    if (digit != avoid && !c["IsClickThisNumber"].get<bool>() && shownFor > 0.05 &&
        shownFor < 0.8) {
      game.Send("tap TapArea");
    } else if (shownFor > 0.05) {
      // Tapped, or the digit to avoid: nothing to do until the next digit shows.
      const double next = c["_maxTime"].get<double>() - shownFor;
      game.Send("wait " + std::to_string(std::max(0.1, next + 0.1)));
    } else {
      game.Send("wait 0.1");
    }
  }
  ADD_FAILURE() << "no popup after 600 steps";
  return game.Dump();
}

TEST(FocusSkillDriver, TappingEveryDigitButTheOneToAvoidWinsLevelOneAndSavesTheRecord) {
  GameDriver game(21);
  StartLevelOne(game, "Button_Game_9");
  json dump = PlayRightly(game);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_GE(Controller(dump)["_curGameTime"].get<double>(), 20);
  EXPECT_EQ(Controller(dump)["_hp"], 3);
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  // Saved at once, not at the end of the run.
  std::ifstream file(game.DataDir() + "/settings.json");
  ASSERT_TRUE(file.good());
  EXPECT_EQ(json::parse(file)["ints"][kKey], 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(FocusSkillDriver, ThreeMissedDigitsLoseAndKeepTheRecord) {
  GameDriver game(22);
  StartLevelOne(game, "Button_Game_9");
  game.Send("wait 6");
  json dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_EQ(Controller(dump)["_hp"], 0);
  EXPECT_EQ(test::TextOf(test::FindPath(dump, "PopupCanvas/PopupFail/Panel/Score")), "0");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(FocusSkillDriver, OpenedForMemoryMatchItPlaysAndRaisesItsOwnRecord) {
  GameDriver game(23);
  StartLevelOne(game, "Button_Game_11");
  json dump = PlayRightly(game);
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  json settings = game.Settings();
  EXPECT_EQ(test::RecordOf(settings, kKey), 2);
  EXPECT_EQ(test::RecordOf(settings, "memory_match_lv_max"), 0);
  EXPECT_EQ(game.Quit(), 0);
}

// The scene is shared: the level select offers levels by the other game's
// record, while this game checks its own before it sets up, and its win
// raises its own record, never lowering it.
TEST(FocusSkillDriver, OpenedForAnotherGameItChecksAndWritesItsOwnRecord) {
  struct Row {
    const char* what;
    const char* button;
    const char* otherKey;
    int ownRecord;
    bool plays;
    int ownAfter;
  };
  const Row rows[] = {
      {"Memory Match, own record below the level", "Button_Game_11", "memory_match_lv_max", 1,
       false, 1},
      {"Memory Match, own record at the level", "Button_Game_11", "memory_match_lv_max", 3, true,
       4},
      {"Rotation Memory, own record above the level", "Button_Game_15", "rotation_memory_lv_max",
       5, true, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    test::TempDir data;
    {
      std::ofstream f(data.path() + "/settings.json");
      f << json{{"format", 1},
                {"ints", {{r.otherKey, 3}, {kKey, r.ownRecord}}},
                {"strings", json::object()}}
               .dump();
    }
    GameDriver game(test::GameStart{25, data.path(), {}});
    game.OpenLevel(r.button, 3);
    json dump = game.Dump();
    ASSERT_EQ(dump["scene"], "9-FocusSkill") << game.Errors();
    EXPECT_EQ(test::IsVisible(dump, "StartButton"), r.plays);
    EXPECT_EQ(test::IsVisible(dump, "LockedNote"), !r.plays);
    if (r.plays) {
      game.Send("tap StartButton");
      dump = PlayRightly(game);
      ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
    } else {
      // Nothing to start, nothing runs.
      game.Send("wait 3");
      dump = game.Dump();
      EXPECT_FALSE(test::IsVisible(dump, "TapArea"));
      EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));
      EXPECT_EQ(Controller(dump)["_curGameTime"], 0);
    }
    json settings = game.Settings();
    EXPECT_EQ(test::RecordOf(settings, kKey), r.ownAfter);
    EXPECT_EQ(test::RecordOf(settings, r.otherKey), 3);
    EXPECT_EQ(game.Quit(), 0);
  }
}

TEST(FocusSkillDriver, TheBackKeyDuringPlayLeavesForLevelSelect) {
  GameDriver game(24);
  StartLevelOne(game, "Button_Game_9");
  game.Send("wait 0.5");
  game.Send("back");
  game.Send("wait 0.2");
  EXPECT_EQ(game.Dump()["scene"], "LevelSelectScene");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
