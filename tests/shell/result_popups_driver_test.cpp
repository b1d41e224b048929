// The ways out of the result popups, played through the game binary from the
// home screen: each asks for an interstitial with its popup's screen text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

// Ends Odd Number level 1 by tapping every target (win) or one filler (loss).
void EndLevelOne(GameDriver& game, bool win) {
  game.OpenLevel("Button_Game_10", 1);
  json board = game.Dump();
  std::vector<std::string> targets;
  std::string filler;
  for (const json& o : board["objects"]) {
    if (!o["visible"] || !o["components"].contains("OddNumberButton")) continue;
    if (o["components"]["OddNumberButton"]["IsClick"])
      targets.push_back(o["name"]);
    else if (filler.empty())
      filler = o["name"];
  }
  ASSERT_FALSE(targets.empty());
  ASSERT_FALSE(filler.empty());
  if (win)
    for (const std::string& t : targets) game.Send("tap " + t);
  else
    game.Send("tap " + filler);
  game.Send("wait 0.6");
}

TEST(ResultPopupsDriver, EveryWayOutAsksForAnInterstitialWithItsPopupsScreenText) {
  constexpr const char* kWin = "Complete screen win show interstitial";
  constexpr const char* kLose = "Lose screen show interstitial ads";
  struct Case {
    const char* name;
    bool win;
    const char* button;
    const char* screen;
    const char* sceneAfter;
  };
  const Case cases[] = {
      {"win, next level", true, "NextLevel", kWin, "LoadingGameScene"},
      {"win, replay", true, "Replay", kWin, "LoadingGameScene"},
      {"win, home", true, "Home", kWin, "HomeScene"},
      {"fail, replay", false, "Replay", kLose, "LoadingGameScene"},
      {"fail, home", false, "Home", kLose, "HomeScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDriver game(5);
    EndLevelOne(game, c.win);
    ASSERT_TRUE(test::IsVisible(game.Dump(), c.win ? "PopupComplete" : "PopupFail"))
        << game.Errors();
    game.Send(std::string("tap ") + c.button);
    game.Send("wait 0.5");
    json shown = game.Dump();
    const json* admob = test::FindObject(shown, "ZelAdmob");
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ((*admob)["components"]["ZelAdmob"]["openInterstitalAtScreen"], c.screen);
    EXPECT_TRUE(test::IsVisible(shown, "AdMobInterstitial"));
    // Play stands still under the ad; the way out completes once it is closed.
    game.Send("tap InterstitialClose");
    game.Send("wait 0.5");
    EXPECT_EQ(game.Dump()["scene"], c.sceneAfter);
    EXPECT_EQ(game.Quit(), 0);
  }
}

}  // namespace
}  // namespace mg
