// Speed Moving played through the automation driver, from the home screen:
// the script watches where every chicken is while they run, as a player
// would, and taps the one that covered the most ground.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "speed_moving_lv_max";

// One chicken as followed over the samples: the centre and name from the latest dump, and the
// summed distance between successive centres.
struct Seen {
  double x = 0, y = 0, travelled = 0;
  std::string name;
  json rect;
};

// Chickens are told apart from other objects by a path that starts with "Holder/"; rfind with
// position 0 can match just at the start.
bool IsChicken(const json& o) {
  return o["visible"] == true && o["path"].get<std::string>().rfind("Holder/", 0) == 0;
}

// Watches the run until the chickens stop; the ground each one covered, by id.
std::map<long, Seen> WatchRun(GameDriver& game, json& dump) {
  std::map<long, Seen> seen;
  // Forty samples 0.2 s apart cover about 8 s of game time, so the loop ends even if the
  // controller's flag never turns true.
  for (int i = 0; i < 40; ++i) {
    dump = game.Dump();
    for (const json& o : dump["objects"]) {
      if (!IsChicken(o)) continue;
      const json& r = o["rect"];
      const double x = r[0].get<double>() + r[2].get<double>() / 2;
      const double y = r[1].get<double>() + r[3].get<double>() / 2;
      // The id is the key because chickens can share a name. A first sighting just stores the
      // position; measuring from the default (0, 0) would add ground nobody ran.
      auto [it, fresh] = seen.try_emplace(o["id"].get<long>());
      // A chicken seen at (100, 100) and then at (130, 140) gains hypot(30, 40) = 50.
      if (!fresh) it->second.travelled += std::hypot(x - it->second.x, y - it->second.y);
      it->second.x = x, it->second.y = y, it->second.name = o["name"], it->second.rect = r;
    }
    // Checked after the positions are stored, so the last stretch before the stop is counted and
    // `dump` shows the stopped chickens to the caller.
    const json* c = test::FindObject(dump, "SpeedMovingController");
    if (c && (*c)["components"]["SpeedMovingController"]["IsNoMoving"] == true) break;
    game.Send("wait 0.2");
  }
  return seen;
}

std::string TapAt(const Seen& s) {
  return "tap " + std::to_string(int(std::lround(s.x))) + " " + std::to_string(int(std::lround(s.y)));
}

TEST(SpeedMovingDriver, TapsDuringTheRunDoNothingAndTheChickenThatRanFurthestWins) {
  GameDriver game(41);
  game.OpenLevel("Button_Game_18", 1);
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "21-Speedmoving") << game.Errors();
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "Instruction")), "Watch the chickens run");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);

  // Taps on every chicken while they run.
  for (const json& o : dump["objects"])
    if (IsChicken(o)) game.Send(test::TapCentre(o));
  dump = game.Dump();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  EXPECT_FALSE(test::IsVisible(dump, "PopupFail"));

  std::map<long, Seen> seen = WatchRun(game, dump);
  // Also makes sure that `best` below ends up pointing at an entry.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "Instruction")), "Tap the fastest chicken!");
  const Seen* best = nullptr;
  for (auto& [id, s] : seen)
    if (!best || s.travelled > best->travelled) best = &s;
  EXPECT_EQ(best->name, "MaxSpeedObject");
  // The stored centre still holds, because the chickens had stopped by the last sample.
  game.Send(TapAt(*best));
  game.Send("wait 0.6");
  dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupComplete")) << game.Errors();
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(SpeedMovingDriver, TappingASlowerChickenLosesAndKeepsTheRecord) {
  GameDriver game(42);
  game.OpenLevel("Button_Game_18", 1);
  json dump;
  std::map<long, Seen> seen = WatchRun(game, dump);
  ASSERT_EQ(seen.size(), 3u) << game.Errors();
  const Seen* slowest = nullptr;
  for (auto& [id, s] : seen)
    if (!slowest || s.travelled < slowest->travelled) slowest = &s;
  EXPECT_NE(slowest->name, "MaxSpeedObject");
  game.Send(TapAt(*slowest));
  game.Send("wait 0.6");
  dump = game.Dump();
  ASSERT_TRUE(test::IsVisible(dump, "PopupFail")) << game.Errors();
  EXPECT_FALSE(test::IsVisible(dump, "PopupComplete"));
  // A win at this level would have raised the record to 2.
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
