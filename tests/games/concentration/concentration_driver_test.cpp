// Concentration played through the automation driver, from the home screen:
// the script spots the chicken that looks different, follows it with its
// eyes (the nearest chicken to where it last was, dump after dump) once it
// looks like the others, and taps it when the flock stops.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;

constexpr const char* kKey = "concentration_lv_max";

struct Spot {
  double x = 0, y = 0;
};

Spot Centre(const json& o) {
  const json& r = o["rect"];
  return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

std::vector<const json*> Chickens(const json& dump) {
  std::vector<const json*> out;
  for (const json& o : dump["objects"])
    if (o["visible"] == true && o["path"].get<std::string>().rfind("ConcentrationController/", 0) == 0)
      out.push_back(&o);
  return out;
}

std::string Look(const json* chicken) {
  return (*chicken)["components"]["SpriteRenderer"]["sprite"].get<std::string>();
}

bool Stopped(const json& dump) {
  const json* c = test::FindObject(dump, "ConcentrationController");
  return c && (*c)["components"]["ConcentrationController"]["IsStopFly"] == true;
}

// Where the followed chicken stands once the flock stops: the one that looks
// different while it does, then the one nearest to where its last step would
// take it (so that two chickens crossing are not mixed up).
Spot FollowTheOddOneOut(GameDriver& game) {
  json dump = game.Dump();
  Spot at, before;
  bool spotted = false;
  while (!Stopped(dump)) {
    bool odd = false;
    double best = 1e9;
    Spot next = at;
    const Spot ahead{2 * at.x - before.x, 2 * at.y - before.y};
    for (const json* o : Chickens(dump)) {
      Spot s = Centre(*o);
      if (Look(o) == "chicken_target") {
        next = s, odd = spotted = true;
        break;
      }
      double d = std::hypot(s.x - ahead.x, s.y - ahead.y);
      if (d < best) best = d, next = s;
    }
    EXPECT_TRUE(spotted || odd) << "no chicken looks different";
    before = at;
    at = next;
    game.Send("frames 2");
    dump = game.Dump();
  }
  return at;
}

std::string TapAt(Spot s) {
  return "tap " + std::to_string(int(std::lround(s.x))) + " " + std::to_string(int(std::lround(s.y)));
}

std::string TopPopup(const json& dump) {
  const json* canvas = test::FindObject(dump, "PopupCanvas");
  if (!canvas) return "<none>";
  const json& stack = (*canvas)["components"]["GameMessageManager"]["popupStack"];
  return stack.empty() ? "" : stack.back().get<std::string>();
}

TEST(ConcentrationDriver, FollowingTheTargetWinsAndAnEarlyTapOnItDoesNothing) {
  GameDriver game(51);
  game.OpenLevel("Button_Game_5", 1);
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "5-Concentration") << game.Errors();
  EXPECT_EQ(Chickens(dump).size(), 3u);
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "Instruction")), "Remember the orange chicken");
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  // The odd one out, tapped while it still stands out: nothing happens.
  for (const json* o : Chickens(dump))
    if (Look(o) == "chicken_target") game.Send(test::TapCentre(*o));
  EXPECT_EQ(TopPopup(game.Dump()), "");

  Spot target = FollowTheOddOneOut(game);
  dump = game.Dump();
  EXPECT_EQ(test::TextOf(test::FindObject(dump, "Instruction")), "Tap the chicken you followed!");
  for (const json* o : Chickens(dump)) EXPECT_EQ(Look(o), "chicken_white");
  game.Send(TapAt(target));
  game.Send("wait 0.6");
  dump = game.Dump();
  EXPECT_EQ(TopPopup(dump), "PopupComplete") << game.Errors();
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(ConcentrationDriver, TappingAnotherChickenLosesAndKeepsTheRecord) {
  GameDriver game(52);
  game.OpenLevel("Button_Game_5", 1);
  Spot target = FollowTheOddOneOut(game);
  json dump = game.Dump();
  const json* other = nullptr;
  for (const json* o : Chickens(dump)) {
    Spot s = Centre(*o);
    if (std::hypot(s.x - target.x, s.y - target.y) > 100) other = o;
  }
  ASSERT_NE(other, nullptr) << "every chicken stands on the target";
  game.Send(test::TapCentre(*other));
  game.Send("wait 0.6");
  dump = game.Dump();
  EXPECT_EQ(TopPopup(dump), "PopupFail") << game.Errors();
  EXPECT_EQ(test::RecordOf(game.Settings(), kKey), 1);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(ConcentrationDriver, MathSkillPlaysThisGameAndRaisesItsRecordNotTheMathOne) {
  test::TempDir data;
  {
    std::ofstream f(data.path() + "/settings.json");
    f << R"({"format": 1, "ints": {"concentration_lv_max": 3}, "strings": {}})";
  }
  GameDriver game(test::GameStart{53, data.path(), {}});
  game.OpenLevel("Button_Game_6", 1);
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "5-Concentration") << game.Errors();
  EXPECT_EQ((*test::FindObject(dump, "GameManager"))["components"]["GameManager"]["gamestate"],
            "MATH_SKILL");
  // Its level select keeps no record of its own.
  EXPECT_FALSE(game.Settings().contains("true_math_lv_max"));
  game.Send(TapAt(FollowTheOddOneOut(game)));
  game.Send("wait 0.6");
  EXPECT_EQ(TopPopup(game.Dump()), "PopupComplete") << game.Errors();
  json settings = game.Settings();
  EXPECT_EQ(test::RecordOf(settings, kKey), 4);
  EXPECT_FALSE(settings.contains("true_math_lv_max"));
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
