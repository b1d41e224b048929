/*
 * Plays the colour and word game through the automation driver as a player would, from the home
 * screen to the result popup. Each answer is worked out from a JSON dump by comparing the
 * picture's tint with the word, so the controller's own idea of the answer is not consulted. A
 * dump is a snapshot, so a new one must be taken after each tap before the next button is chosen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/Theme.h"
#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::FindObject;
using test::FindPath;
using test::GameDriver;

// Returns void because the fatal ASSERT macros can only be used in a function that does.
void OpenLevelOne(GameDriver& game) {
  game.Send("wait 2.5");
  ASSERT_EQ(game.Dump()["scene"], "HomeScene");
  game.Send("tap Button_Game_2");
  game.Send("wait 1");
  ASSERT_EQ(game.Dump()["scene"], "LevelSelectScene");
  game.Send("tap Level_1");
  game.Send("wait 0.5");
  ASSERT_EQ(game.Dump()["scene"], "2-LeftVsRightBrainScene");
}

// What a player sees: the picture's colour, named by the nearest of the six
// colours, and the word.
std::string PictureColourName(const json& dump) {
  // The order must match theme::kWordColors, since one index picks both the name and the colour.
  static const std::array<const char*, 6> names = {"Red",   "Green", "Blue",
                                                   "Black", "White", "Yellow"};
  const json& c = (*FindObject(dump, "GridImage"))["components"]["Image"]["color"];
  // Starts far above any possible distance, which is about 1.73 at most for channels from 0 to 1,
  // so the first colour is always taken. Choosing the nearest one tolerates rounding in the dumped
  // numbers.
  double best = 1e9;
  std::string name;
  for (size_t i = 0; i < names.size(); ++i) {
    Color p = theme::kWordColors[i];
    double d =
        std::hypot(c[0].get<double>() - p.r, c[1].get<double>() - p.g, c[2].get<double>() - p.b);
    if (d < best) best = d, name = names[i];
  }
  return name;
}
std::string Word(const json& dump) {
  return (*FindObject(dump, "TextMain"))["components"]["Text"]["text"];
}
std::string RightButton(const json& dump) {
  // The ink of the word plays no part, only its text does.
  return Word(dump) == PictureColourName(dump) ? "tap Button_True" : "tap Button_False";
}
std::string WrongButton(const json& dump) {
  return Word(dump) == PictureColourName(dump) ? "tap Button_False" : "tap Button_True";
}
json OpenPopups(const json& dump) {
  return (*FindObject(dump, "PopupCanvas"))["components"]["GameMessageManager"]["popupStack"];
}
std::string Text(const json& dump, const std::string& path) {
  const json* o = FindPath(dump, path);
  // A missing object gives a text naming the path, so the comparison fails readably instead of
  // dereferencing null.
  return o ? (*o)["components"]["Text"]["text"].get<std::string>() : "(no " + path + ")";
}

TEST(LeftVsRightBrainPlayer, WinsLevelOneWithElevenRightAnswers) {
  GameDriver game(31);
  OpenLevelOne(game);
  EXPECT_EQ(game.Settings()["true_color_lv_max"], 1);
  json dump = game.Dump();
  EXPECT_EQ(Text(dump, "Canvas/Score"), "Score: 0 / 100");
  // Ten answers bring the score to 100, but the game goes on until the eleventh, which wins
  // without adding points.
  for (int answer = 1; answer <= 11; ++answer) {
    ASSERT_TRUE(OpenPopups(dump).empty()) << answer;
    game.Send(RightButton(dump));
    game.Send("wait 0.5");
    dump = game.Dump();
    if (answer <= 10) {
      EXPECT_EQ(Text(dump, "Canvas/Score"), "Score: " + std::to_string(answer * 10) + " / 100");
    }
  }
  EXPECT_EQ(OpenPopups(dump), json::array({"PopupComplete"}));
  EXPECT_EQ(Text(dump, "PopupCanvas/PopupComplete/Panel/Score_Win"), "100");
  EXPECT_EQ(game.Settings()["true_color_lv_max"], 2);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(LeftVsRightBrainPlayer, AWrongAnswerLosesAndKeepsTheRecord) {
  GameDriver game(32);
  OpenLevelOne(game);
  json dump = game.Dump();
  for (int answer = 1; answer <= 3; ++answer) {
    game.Send(RightButton(dump));
    game.Send("wait 0.5");
    dump = game.Dump();
  }
  game.Send(WrongButton(dump));
  game.Send("wait 0.6");
  dump = game.Dump();
  EXPECT_EQ(OpenPopups(dump), json::array({"PopupFail"}));
  // Three right answers at 10 points each, with nothing added for the wrong one.
  EXPECT_EQ(Text(dump, "PopupCanvas/PopupFail/Panel/Score"), "30");
  EXPECT_EQ(game.Settings()["true_color_lv_max"], 1);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace mg
