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
  const auto [targets, filler] = test::ReadOddNumberBoard(board);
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

double TimeRemain(const json& dump) {
  const json* gm = test::FindObject(dump, "GameManager");
  return gm ? (*gm)["components"]["GameManager"]["TimeRemain"].get<double>() : -1;
}

// The ad between two levels is watched on the platform's clock: the level
// that follows it starts with its whole time once the ad is closed.
TEST(ResultPopupsDriver, TheLevelAfterTheInterstitialStartsWithItsFullTime) {
  struct Case {
    const char* name;
    bool win;
    const char* button;
    int level;
    double fullTime;
  };
  const Case cases[] = {
      {"win, next level", true, "NextLevel", 2, 16},
      {"fail, replay", false, "Replay", 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDriver game(5);
    EndLevelOne(game, c.win);
    const json ended = game.Dump();
    game.Send(std::string("tap ") + c.button);
    game.Send("wait 0.5");
    const json shown = game.Dump();
    ASSERT_TRUE(test::IsVisible(shown, "AdMobInterstitial")) << game.Errors();
    const json* old = test::FindObject(ended, "GamePlayController");
    ASSERT_NE(old, nullptr);

    game.Send("wait 5");
    const json under = game.Dump();
    EXPECT_TRUE(test::IsVisible(under, "AdMobInterstitial"));
    EXPECT_EQ(under["paused"], true);
    EXPECT_EQ(under["paused_by"], json({"focus_lost", "fullscreen_ad"}));
    EXPECT_EQ(under["time"], shown["time"]) << "no game time under the ad";
    EXPECT_EQ(under["frame"], shown["frame"]);
    EXPECT_NEAR(under["platform_time"].get<double>() - shown["platform_time"].get<double>(), 5,
                1e-3);

    game.Send("tap InterstitialClose");
    const json closed = game.Dump();
    EXPECT_FALSE(test::IsVisible(closed, "AdMobInterstitial"));
    EXPECT_EQ(closed["paused"], false);
    EXPECT_EQ(closed["paused_by"], json::array());

    // Through the loading screen into a new copy of the level (the scene's
    // objects are made anew, with new ids).
    json now = closed;
    auto fresh = [&](const json& d) {
      const json* play = test::FindObject(d, "GamePlayController");
      return d["scene"] == "11-OddNumber" && play && (*play)["id"] != (*old)["id"];
    };
    for (int i = 0; i < 100 && !fresh(now); ++i) {
      game.Send("frames 6");
      now = game.Dump();
    }
    ASSERT_TRUE(fresh(now)) << "the level never came back";
    // Its objects start in the frame after it loads.
    game.Send("frames 1");
    now = game.Dump();
    const json* gm = test::FindObject(now, "GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ((*gm)["components"]["GameManager"]["Level"], c.level);
    const double played = now["time"].get<double>() - closed["time"].get<double>();
    EXPECT_LE(TimeRemain(now), c.fullTime);
    EXPECT_GE(TimeRemain(now), c.fullTime - played - 1e-3)
        << "the level lost more than the " << played << " s played since the close";
    EXPECT_EQ(game.Quit(), 0);
  }
}

}  // namespace
}  // namespace mg
