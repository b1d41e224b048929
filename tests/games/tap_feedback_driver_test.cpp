// In every game, a right tap made through the driver, as a player reading the
// screen would make it, shows the green feedback at once; a wrong one in a
// game that goes on afterwards shows the red one. Where the tap itself lays
// the next round out on the same spot, no mark is left over it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::BestVisible;
using test::GameDriver;
using test::WaitUntil;

// A tap on the first visible object carrying `component` whose `flag` is set.
std::string TapFlagged(const json& dump, const std::string& component, const std::string& flag) {
  for (const json& o : dump["objects"])
    if (o["visible"] == true && o["components"].contains(component) &&
        o["components"][component][flag] == true)
      return test::TapCentre(o);
  return "tap nothing";
}

struct Row {
  const char* scene;
  // Reads the screen and returns the tap to make ("tap NAME" or "tap X Y").
  std::function<std::string(GameDriver&)> play;
  // "TapRight" or "TapWrong"; "TapPoints" or "" where the tapped thing is
  // replaced, rewritten or hidden by the tap, so that only the points (if
  // any) stay on screen.
  const char* shows;
  bool right = true;
};

bool IsMark(const std::string& piece) { return piece == "TapRight" || piece == "TapWrong"; }

int Heard(const json& dump, const char* effect) { return dump["sound"]["played"][effect]; }

TEST(TapFeedbackDriver, EveryGameAnswersATapThatCounts) {
  auto pick = [](const char* name) { return std::string("tap ") + name; };
  const Row rows[] = {
      {"11-OddNumber",
       [&](GameDriver& g) { return TapFlagged(g.Dump(), "OddNumberButton", "IsClick"); },
       "TapPoints"},
      {"1-QuickSearchSkill",
       [&](GameDriver& g) {
         g.Send("wait 3");
         json d = g.Dump();
         return test::TapCentre(*BestVisible(d, "Grid", "Number",
                                      [](const json& a, const json& b) { return a > b; }));
       },
       "TapRight"},
      {"8-Multitasking",
       [&](GameDriver& g) {
         const json d = g.Dump();
         return pick((*test::ComponentOf(d, "MultiTasking"))["_resultTop"] == 0 ? "TrueTop" : "FalseTop");
       },
       "TapRight"},
      {"8-Multitasking",
       [&](GameDriver& g) {
         const json d = g.Dump();
         return pick((*test::ComponentOf(d, "MultiTasking"))["_resultBot"] == 0 ? "FalseBot" : "TrueBot");
       },
       "TapWrong", false},
      {"2-LeftVsRightBrainScene",
       [&](GameDriver& g) {
         const json d = g.Dump();
         return pick((*test::ComponentOf(d, "LeftVsRightBrainController"))["IsAnswer"] == true
                         ? "Button_True"
                         : "Button_False");
       },
       "TapRight"},
      {"13-QuickDecisionSkill",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) { return test::IsVisible(d, "ButtonSame"); });
         return pick((*test::ComponentOf(d, "QuickDecisionSkillController"))["IsSame"] == true
                         ? "ButtonSame"
                         : "ButtonNotSame");
       },
       "TapRight"},
      {"22-Anagram",
       [&](GameDriver& g) {
         const json d = g.Dump();
         const json& c = *test::ComponentOf(d, "AnagramController");
         for (int k = 1; k <= 4; ++k)
           if (c["IsAnswer_" + std::to_string(k)] == true)
             return "tap Button_Answer_" + std::to_string(k);
         return std::string("tap nothing");
       },
       "TapPoints"},
      {"3-MemoryPower",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) { return test::IsVisible(d, "Board"); });
         return "tap Button_icon_" +
                std::to_string((*test::ComponentOf(d, "MemoryPowerController"))["ListIDIcon"][0].get<int>());
       },
       "TapRight"},
      {"19-GoAscending",
       [&](GameDriver& g) {
         // The balls take taps once the numbers have been shown.
         json d = WaitUntil(g, [](const json& d) {
           const json* b = test::FindVisible(d, "Ball(Clone)");
           return b && (*b)["components"]["Button"]["interactable"] == true &&
                  !test::IsVisible(d, "Number_text");
         });
         return test::TapCentre(
             *BestVisible(d, "Ball", "Number", [](const json& a, const json& b) { return a < b; }));
       },
       "TapRight"},
      {"20-OddOneOut",
       [&](GameDriver& g) { return TapFlagged(g.Dump(), "ImageButton", "IsKey"); },
       "TapPoints"},
      {"14-GridChallenge",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) {
           return (*test::ComponentOf(d, "GridChallengerController"))["IsStartClick"] == true;
         });
         return "tap " +
                std::to_string((*test::ComponentOf(d, "GridChallengerController"))["OrderID"][0].get<int>());
       },
       "TapRight"},
      {"16-WordMemoryChallenge",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) { return test::IsVisible(d, "Button_Yes"); }, 60);
         return pick((*test::ComponentOf(d, "WordMemoryChallenge"))["IsTrue"] == true ? "Button_Yes"
                                                                               : "Button_No");
       },
       ""},
      {"4-RememberFaces",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) {
           return (*test::ComponentOf(d, "RememberFacesController"))["IsStartGame"] == true;
         });
         const json& name = (*test::ComponentOf(d, "RememberFacesController"))["Name_Face"];
         for (const json& o : d["objects"])
           if (o["visible"] == true && o["components"].contains("FacesAndName") &&
               o["components"]["FacesAndName"]["_string_name"] == name)
             return test::TapCentre(o);
         return std::string("tap nothing");
       },
       "TapRight"},
      {"21-Speedmoving",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) {
           return (*test::ComponentOf(d, "SpeedMovingController"))["IsNoMoving"] == true;
         });
         return test::TapCentre(*BestVisible(d, "ChickenMoving", "speed",
                                      [](const json& a, const json& b) { return a > b; }));
       },
       "TapRight"},
      {"5-Concentration",
       [&](GameDriver& g) {
         json d = WaitUntil(g, [](const json& d) {
           return (*test::ComponentOf(d, "ConcentrationController"))["IsStopFly"] == true;
         });
         const std::string target = (*test::ComponentOf(d, "ConcentrationController"))["TargetObject"];
         return test::TapCentre(*test::FindVisible(d, target));
       },
       "TapRight"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.scene) + " " + r.shows);
    GameDriver game(test::GameStart{5, {}, {"--start-scene", r.scene, "--level", "1"}});
    game.Send("wait 1");
    const std::string tap = r.play(game);
    const char* sound = r.right ? "right" : "wrong";
    const int heard = Heard(game.Dump(), sound);
    game.Send(tap);
    json after = game.Dump();
    EXPECT_EQ(Heard(after, sound), heard + 1) << tap;
    const std::string shows = r.shows;
    if (!shows.empty()) {
      EXPECT_TRUE(test::IsVisible(after, shows)) << tap;
    }
    const char* other = r.right ? "TapWrong" : "TapRight";
    EXPECT_FALSE(test::IsVisible(after, other)) << tap;
    // A mark over the next round would point at one of its answers.
    for (int frame = 0; !IsMark(shows) && frame < 20; ++frame) {
      EXPECT_FALSE(test::IsVisible(after, "TapRight")) << tap << ", frame " << frame;
      game.Send("frames 1");
      after = game.Dump();
    }
    // Gone a second later.
    game.Send("wait 1");
    if (!shows.empty()) {
      EXPECT_FALSE(test::IsVisible(game.Dump(), shows));
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
  }
}

// Focus Skill judges the tap against the digit on show.
TEST(TapFeedbackDriver, FocusSkillJudgesTheTapByTheDigitOnShow) {
  GameDriver game(test::GameStart{5, {}, {"--start-scene", "9-FocusSkill", "--level", "1"}});
  game.Send("wait 1");
  game.Send("tap StartButton");
  game.Send("wait 0.3");
  const json before = game.Dump();
  const json& c = *test::ComponentOf(before, "FocusSkill_GameMangrs");
  const bool avoid = c["_randomNumber"] == c["_number"];
  game.Send("tap TapArea");
  EXPECT_TRUE(test::IsVisible(game.Dump(), avoid ? "TapWrong" : "TapRight"));
  EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

}  // namespace
}  // namespace mg
