/*
 * Plays level 1 of Quick Search as a player would, by sending text commands to the driver and
 * reading the JSON dump of the scene. A dump is a snapshot, so each loop picks a tile from it,
 * taps, waits and dumps again. Tile pointers lead into the current dump and must be used before it
 * is replaced. The tests cover a win, a loss on time after a wrong tap, and how the wrong-hit
 * panel closes at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::AllVisible;
using test::FindObject;
using test::GameDriver;
using test::TapCentre;

// From the home screen to level 1 of Quick Search, through the menus. Online,
// whatever the machine's network: the simulated banner shows either way, and
// only the online floor keeps the bottom row clear of it.
void OpenLevelOne(GameDriver& game) {
  game.Send("network online");
  game.Send("wait 2.5");
  // ASSERT_ macros return from the function they stand in, so this helper has to stay void.
  ASSERT_EQ(game.Dump()["scene"], "HomeScene");
  game.Send("tap Button_Game_1");
  game.Send("wait 1");
  ASSERT_EQ(game.Dump()["scene"], "LevelSelectScene");
  game.Send("tap Level_1");
  game.Send("wait 3");
  ASSERT_EQ(game.Dump()["scene"], "1-QuickSearchSkill");
}

// The number a player reads on a tile ("09" is nine).
int ShownNumber(const json& tile) {
  return std::stoi(tile["components"]["Grid"]["Text_Number"].get<std::string>());
}

// Compares the length of the velocity, not each axis: (0.2, 0.2) is about 0.28 and rests, while
// (0.3, 0) does not.
bool Resting(const json& tile) {
  const json& v = tile["components"]["Rigidbody2D"]["velocity"];
  return std::hypot(v[0].get<double>(), v[1].get<double>()) < 0.3;
}

json OpenPopups(const json& dump) {
  return (*FindObject(dump, "PopupCanvas"))["components"]["GameMessageManager"]["popupStack"];
}

TEST(QuickSearchPlayer, WinsLevelOneByTappingTheHighestNumberEachTime) {
  GameDriver game(21);
  OpenLevelOne(game);
  EXPECT_EQ(game.Settings()["number_pop_lv_max"], 1);

  int taps = 0;
  json dump = game.Dump();
  // The limit counts taps only, not the waits for a moving tile. A full win needs ten.
  while (OpenPopups(dump).empty() && taps < 40) {
    auto tiles = AllVisible(dump, "Grid");
    ASSERT_FALSE(tiles.empty());
    const json* best = tiles[0];
    for (const json* t : tiles)
      if (ShownNumber(*t) > ShownNumber(*best)) best = t;
    // The tap goes to the centre recorded in the dump, so a tile still moving could have left that
    // spot.
    if (!Resting(*best)) {
      game.Send("wait 0.2");
    } else {
      game.Send(TapCentre(*best));
      // A tapped tile stays in the scene while it shrinks. This wait lets it disappear, so the
      // next dump does not offer it as the highest again.
      game.Send("wait 0.4");
      ++taps;
    }
    dump = game.Dump();
    ASSERT_FALSE((*FindObject(dump, "PopUpWrongHit"))["active"].get<bool>()) << "a wrong tap";
  }
  // Ten tiles, one tap each and ten points a tap, which gives the 100 below.
  EXPECT_EQ(taps, 10);
  EXPECT_EQ(OpenPopups(dump), json::array({"PopupComplete"}));
  game.Send("wait 0.6");
  dump = game.Dump();
  EXPECT_EQ((*FindObject(dump, "Score_Win"))["components"]["Text"]["text"], "100");
  EXPECT_EQ((*FindObject(dump, "GameManager"))["components"]["GameManager"]["Score"], 100);
  EXPECT_EQ(game.Settings()["number_pop_lv_max"], 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(QuickSearchPlayer, WrongTapShowsTheTargetAndRunningOutOfTimeLoses) {
  GameDriver game(22);
  OpenLevelOne(game);
  json dump = game.Dump();
  const json* lowest = nullptr;
  for (const json* t : AllVisible(dump, "Grid"))
    if (!lowest || ShownNumber(*t) < ShownNumber(*lowest)) lowest = t;
  ASSERT_NE(lowest, nullptr);
  ASSERT_EQ(ShownNumber(*lowest), 1);
  const double before =
      (*FindObject(dump, "GameManager"))["components"]["GameManager"]["TimeRemain"];
  game.Send(TapCentre(*lowest));
  dump = game.Dump();
  EXPECT_TRUE((*FindObject(dump, "PopUpWrongHit"))["visible"].get<bool>());
  EXPECT_EQ((*FindObject(dump, "_NumberFind"))["components"]["Text"]["text"],
            "Wrong hit.Go Reverse... Blast: 10");
  const double after =
      (*FindObject(dump, "GameManager"))["components"]["GameManager"]["TimeRemain"];
  // The small tolerance covers the time the clock itself runs during the tap.
  EXPECT_NEAR(before - after, 5, 0.1);

  game.Send("tap ButtonGotIt");
  dump = game.Dump();
  EXPECT_FALSE((*FindObject(dump, "PopUpWrongHit"))["visible"].get<bool>());

  // Long enough to use up what the penalty left on the level's clock.
  game.Send("wait 26");
  dump = game.Dump();
  EXPECT_EQ(OpenPopups(dump), json::array({"PopupFail"}));
  EXPECT_EQ((*FindObject(dump, "Score"))["components"]["Text"]["text"], "0");
  EXPECT_EQ(game.Settings()["number_pop_lv_max"], 1);
  EXPECT_EQ(game.Quit(), 0);
}

// The wrong-hit panel reaches above the result popups' card: one left open
// when the level ends, by the clock or by the last tile, closes, so that no
// edge of it shows round the popup.
TEST(QuickSearchPlayer, AWrongHitPanelLeftOpenClosesWhenTheLevelEnds) {
  for (const bool win : {false, true}) {
    SCOPED_TRACE(win ? "won" : "time ran out");
    GameDriver game(23);
    OpenLevelOne(game);
    json dump = game.Dump();
    // Tile 1 is a wrong tap as long as higher tiles remain, so this opens the panel.
    for (const json* t : AllVisible(dump, "Grid"))
      if (ShownNumber(*t) == 1) game.Send(TapCentre(*t));
    ASSERT_TRUE(test::IsVisible(game.Dump(), "PopUpWrongHit"));
    if (!win) game.Send("wait 30");
    dump = game.Dump();
    // Runs only in the winning case. The panel stays open throughout, and the last tile tapped is
    // the 1 that opened it.
    for (int taps = 0; win && OpenPopups(dump).empty() && taps < 40;) {
      const json* best = nullptr;
      for (const json* t : AllVisible(dump, "Grid"))
        if (!best || ShownNumber(*t) > ShownNumber(*best)) best = t;
      ASSERT_NE(best, nullptr);
      if (Resting(*best)) {
        game.Send(TapCentre(*best));
        ++taps;
      }
      game.Send("wait 0.3");
      dump = game.Dump();
    }
    EXPECT_EQ(OpenPopups(dump), json::array({win ? "PopupComplete" : "PopupFail"}));
    EXPECT_FALSE(test::IsVisible(dump, "PopUpWrongHit"));
    EXPECT_EQ(game.Quit(), 0);
  }
}

}  // namespace
}  // namespace mg
