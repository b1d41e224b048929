// In every game, a level lost through the driver, as a player reading the
// screen would lose it, leaves what was right ringed under the fail popup:
// the ring sits on the right thing, stays (no fade), and the popup's panel
// opens clear of it. A loss with nothing to point at (a time-out, or a game
// whose board goes with the loss) rings nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::ComponentOf;
using test::GameDriver;
using test::WaitUntil;

struct Centre {
  double x, y;
};

Centre CentreOf(const json& o) {
  const json& r = o["rect"];
  return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

bool Inside(Centre c, const json& o) {
  const json& r = o["rect"];
  return c.x >= r[0].get<double>() && c.x <= r[0].get<double>() + r[2].get<double>() &&
         c.y >= r[1].get<double>() && c.y <= r[1].get<double>() + r[3].get<double>();
}

bool Overlap(const json& a, const json& b) {
  const json &p = a["rect"], &q = b["rect"];
  return p[0].get<double>() < q[0].get<double>() + q[2].get<double>() &&
         q[0].get<double>() < p[0].get<double>() + p[2].get<double>() &&
         p[1].get<double>() < q[1].get<double>() + q[3].get<double>() &&
         q[1].get<double>() < p[1].get<double>() + p[3].get<double>();
}

std::vector<const json*> Carrying(const json& dump, const std::string& component) {
  std::vector<const json*> out;
  for (const json& o : dump["objects"])
    if (o["visible"] == true && o["components"].contains(component)) out.push_back(&o);
  return out;
}

// Of `all`, one whose centre lies outside `right` (a tap there cannot hit it).
const json* OtherThan(const std::vector<const json*>& all, const json& right) {
  for (const json* o : all)
    if (o != &right && !Inside(CentreOf(*o), right)) return o;
  return nullptr;
}

struct Row {
  const char* what;
  const char* scene;
  // Loses the level; returns where the right answers were on screen.
  std::function<std::vector<Centre>(GameDriver&)> lose;
};

// Where the visible object named `name` is.
std::vector<Centre> At(const json& dump, const std::string& name) {
  const json* o = test::FindVisible(dump, name);
  EXPECT_NE(o, nullptr) << name;
  return o ? std::vector<Centre>{CentreOf(*o)} : std::vector<Centre>{};
}

// Taps the wrong one of two answer buttons; the right one is `right`.
std::vector<Centre> TapWrongOfPair(GameDriver& g, const json& dump, const std::string& right,
                                   const std::string& wrong) {
  std::vector<Centre> at = At(dump, right);
  g.Send("tap " + wrong);
  return at;
}

TEST(AnswerMarkDriver, EveryLostLevelRingsWhatWasRight) {
  const Row rows[] = {
      {"every target left", "11-OddNumber",
       [](GameDriver& g) {
         const json d = g.Dump();
         const test::OddNumberBoard board = test::ReadOddNumberBoard(d);
         std::vector<Centre> at;
         for (const std::string& t : board.targets) at.push_back(At(d, t)[0]);
         g.Send("tap " + board.filler);
         return at;
       }},
      {"time-out", "1-QuickSearchSkill",
       [](GameDriver& g) {
         g.Send("wait 200");
         return std::vector<Centre>{};
       }},
      {"the fastest chicken", "21-Speedmoving",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) {
           return (*ComponentOf(d, "SpeedMovingController"))["IsNoMoving"] == true;
         });
         const json* fastest = test::FindVisible(d, "MaxSpeedObject");
         const json* other = OtherThan(Carrying(d, "ChickenMoving"), *fastest);
         g.Send(test::TapCentre(*other));
         return std::vector<Centre>{CentreOf(*fastest)};
       }},
      {"same or not", "13-QuickDecisionSkill",
       [](GameDriver& g) {
         const json d =
             WaitUntil(g, [](const json& d) { return test::IsVisible(d, "ButtonSame"); });
         const bool same = (*ComponentOf(d, "QuickDecisionSkillController"))["IsSame"] == true;
         return TapWrongOfPair(g, d, same ? "ButtonSame" : "ButtonNotSame",
                               same ? "ButtonNotSame" : "ButtonSame");
       }},
      {"the asked face", "4-RememberFaces",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) {
           return (*ComponentOf(d, "RememberFacesController"))["IsStartGame"] == true;
         });
         // Names may repeat: every face with the asked name is right.
         const json& name = (*ComponentOf(d, "RememberFacesController"))["Name_Face"];
         std::vector<Centre> right;
         const json* wrong = nullptr;
         for (const json* f : Carrying(d, "FacesAndName")) {
           if ((*f)["components"]["FacesAndName"]["_string_name"] == name)
             right.push_back(CentreOf(*f));
           else
             wrong = f;
         }
         g.Send(test::TapCentre(*wrong));
         return right;
       }},
      {"true or false", "2-LeftVsRightBrainScene",
       [](GameDriver& g) {
         const json d = g.Dump();
         const bool match = (*ComponentOf(d, "LeftVsRightBrainController"))["IsAnswer"] == true;
         return TapWrongOfPair(g, d, match ? "Button_True" : "Button_False",
                               match ? "Button_False" : "Button_True");
       }},
      {"the next icon", "3-MemoryPower",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) { return test::IsVisible(d, "Board"); });
         const int next = (*ComponentOf(d, "MemoryPowerController"))["ListIDIcon"][0];
         const int other = next == 1 ? 2 : 1;
         return TapWrongOfPair(g, d, "Button_icon_" + std::to_string(next),
                               "Button_icon_" + std::to_string(other));
       }},
      {"the target chicken", "5-Concentration",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) {
           return (*ComponentOf(d, "ConcentrationController"))["IsStopFly"] == true;
         });
         const std::string name = (*ComponentOf(d, "ConcentrationController"))["TargetObject"];
         const json* target = test::FindVisible(d, name);
         g.Send(test::TapCentre(*OtherThan(test::AllVisible(d, "Chicken_1(Clone)"), *target)));
         return std::vector<Centre>{CentreOf(*target)};
       }},
      {"hearts lost to missed digits, board gone", "9-FocusSkill",
       [](GameDriver& g) {
         g.Send("tap StartButton");
         g.Send("wait 12");
         return std::vector<Centre>{};
       }},
      {"the odd tile", "20-OddOneOut",
       [](GameDriver& g) {
         const json d = g.Dump();
         const json* key = nullptr;
         for (const json* p : Carrying(d, "ImageButton"))
           if ((*p)["components"]["ImageButton"]["IsKey"] == true) key = p;
         g.Send(test::TapCentre(*OtherThan(Carrying(d, "ImageButton"), *key)));
         return std::vector<Centre>{CentreOf(*key)};
       }},
      {"time-out", "20-OddOneOut",
       [](GameDriver& g) {
         g.Send("wait 31");
         return std::vector<Centre>{};
       }},
      {"yes or no", "16-WordMemoryChallenge",
       [](GameDriver& g) {
         const json d = WaitUntil(
             g, [](const json& d) { return test::IsVisible(d, "Button_Yes"); }, 60);
         const bool shown = (*ComponentOf(d, "WordMemoryChallenge"))["IsTrue"] == true;
         return TapWrongOfPair(g, d, shown ? "Button_Yes" : "Button_No",
                               shown ? "Button_No" : "Button_Yes");
       }},
      {"the smallest ball left", "19-GoAscending",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) {
           const json* b = test::FindVisible(d, "Ball(Clone)");
           return b && (*b)["components"]["Button"]["interactable"] == true &&
                  !test::IsVisible(d, "Number_text");
         });
         auto less = [](const json& a, const json& b) { return a < b; };
         auto more = [](const json& a, const json& b) { return a > b; };
         const json* smallest = test::BestVisible(d, "Ball", "Number", less);
         g.Send(test::TapCentre(*test::BestVisible(d, "Ball", "Number", more)));
         return std::vector<Centre>{CentreOf(*smallest)};
       }},
      {"the next cell", "14-GridChallenge",
       [](GameDriver& g) {
         const json d = WaitUntil(g, [](const json& d) {
           return (*ComponentOf(d, "GridChallengerController"))["IsStartClick"] == true;
         });
         const int next = (*ComponentOf(d, "GridChallengerController"))["OrderID"][0];
         return TapWrongOfPair(g, d, std::to_string(next), std::to_string(next == 0 ? 1 : 0));
       }},
      {"three wrong answers, board gone", "8-Multitasking",
       [](GameDriver& g) {
         for (int i = 0; i < 3; ++i) {
           const json d = g.Dump();
           const bool isTrue = (*ComponentOf(d, "MultiTasking"))["_resultTop"] == 0;
           g.Send(isTrue ? "tap FalseTop" : "tap TrueTop");
         }
         return std::vector<Centre>{};
       }},
      {"the sorted option", "22-Anagram",
       [](GameDriver& g) {
         const json d = g.Dump();
         const json& c = *ComponentOf(d, "AnagramController");
         int right = 1;
         for (int k = 1; k <= 4; ++k)
           if (c["IsAnswer_" + std::to_string(k)] == true) right = k;
         return TapWrongOfPair(g, d, "Button_Answer_" + std::to_string(right),
                               "Button_Answer_" + std::to_string(right == 1 ? 2 : 1));
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.scene) + ": " + r.what);
    GameDriver game(test::GameStart{5, {}, {"--start-scene", r.scene, "--level", "1"}});
    game.Send("wait 1");
    const std::vector<Centre> right = r.lose(game);
    // Past the panel's scale-in, and long after any tap feedback has faded.
    game.Send("wait 1.5");
    const json d = game.Dump();
    ASSERT_TRUE(test::IsVisible(d, "PopupFail")) << game.Errors();
    const std::vector<const json*> marks = test::AllVisible(d, "AnswerMark");
    ASSERT_EQ(marks.size(), right.size());
    for (const Centre& c : right) {
      bool ringed = false;
      for (const json* m : marks) ringed = ringed || Inside(c, *m);
      EXPECT_TRUE(ringed) << "nothing ringed at " << c.x << ", " << c.y;
    }
    for (const json* m : marks)
      EXPECT_EQ((*m)["components"]["Image"]["color"][3], 1.0) << "an answer mark does not fade";
    if (marks.size() == 1) {
      const json* panel = test::FindPath(d, "PopupCanvas/PopupFail/Panel");
      EXPECT_FALSE(Overlap(*panel, *marks[0])) << "the panel hides the answer";
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
  }
}

}  // namespace
}  // namespace mg
