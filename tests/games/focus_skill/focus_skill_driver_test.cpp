// Focus Skill played through the automation driver, from the home screen:
// read the digit and the number to avoid, tap or hold back.

#include <gtest/gtest.h>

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
  for (int step = 0; step < 400; ++step) {
    json dump = game.Dump();
    if (test::IsVisible(dump, "PopupComplete") || test::IsVisible(dump, "PopupFail")) return dump;
    const json& c = Controller(dump);
    const std::string digit = test::TextOf(test::FindObject(dump, "RandomNumberText"));
    const std::string avoid = test::TextOf(test::FindObject(dump, "TextNumber"));
    // Clear of the change of digit: the screen shows a new digit from the
    // frame after it is drawn, and a tap's two frames could straddle the change.
    const double shownFor = c["_currentTime"].get<double>();
    if (digit != avoid && !c["IsClickThisNumber"].get<bool>() && shownFor > 0.05 &&
        shownFor < 0.8)
      game.Send("tap TapArea");
    else
      game.Send("wait 0.1");
  }
  ADD_FAILURE() << "no popup after 400 steps";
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
