/*
 * Plays scripts of waits, taps and back keys through the game as a separate process and judges it
 * by the JSON dumps it prints. Play starts one run and returns its dumps in order, so d[n] answers
 * the script's n-th dump command, counted from zero. The helpers then pick visible objects, texts
 * and popups out of a dump. Runs within one test share a data folder, which is how a later run
 * finds the records of an earlier one, and they share a seed, so a board seen in one run can be
 * played in the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

// A new player's run through the built game, headless, driven by scripts.
namespace mg {
namespace {

using nlohmann::json;

class HeadlessPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // No interstitials, so that nothing covers the screens the script taps.
    std::ofstream(dir.File("ads.json")) << R"({"admob": {"interstitial": {"fill": false}},
               "audience": {"interstitial": {"fill": false}}})";
  }
  // Runs a script on the shared data folder; returns the dumps it printed.
  std::vector<json> Play(const std::string& script, int wantExit = 0) {
    auto r = test::RunGame({"--headless", "--script", "-", "--seed", "11", "--data-dir", dir.path(),
                            "--ads", dir.File("ads.json")},
                           script);
    EXPECT_EQ(r.exitCode, wantExit) << r.err;
    std::vector<json> dumps;
    std::istringstream lines(r.out);
    // Output lines that don't start with a brace are skipped, so other output can stand between
    // the dumps.
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
    return dumps;
  }
  // The pointers returned here and by With point into the dump, so the dump has to outlive them.
  static const json* Find(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
      if (o["name"] == name && o["visible"]) return &o;
    return nullptr;
  }
  static std::vector<const json*> With(const json& dump, const std::string& component) {
    std::vector<const json*> out;
    for (const json& o : dump["objects"])
      if (o["visible"] && o["components"].contains(component)) out.push_back(&o);
    return out;
  }
  // Matches the end of the path, so "Button_Game_10/Trophies" picks the count on one card although
  // every card may have a Trophies child. The size test comes first because the subtraction would
  // wrap round on a shorter path. The first visible match must have a Text component.
  static std::string TextAt(const json& dump, const std::string& pathSuffix) {
    for (const json& o : dump["objects"]) {
      std::string p = o["path"];
      if (o["visible"] && p.size() >= pathSuffix.size() &&
          p.compare(p.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0)
        return o["components"]["Text"]["text"];
    }
    return "<none>";
  }
  static json Manager(const json& dump) {
    // at(0) throws when no visible manager is in the dump, which fails the test instead of reading
    // past the end.
    return (*With(dump, "GameManager").at(0))["components"]["GameManager"];
  }
  static std::vector<std::string> Popups(const json& dump) {
    auto m = With(dump, "GameMessageManager");
    // A dump without a visible GameMessageManager counts as having no popups.
    if (m.empty()) return {};
    return (*m[0])["components"]["GameMessageManager"]["popupStack"];
  }
  // Names of the target buttons and of one filler on the board.
  static std::pair<std::vector<std::string>, std::string> Board(const json& dump) {
    std::vector<std::string> targets;
    std::string filler;
    // IsClick marks the buttons that have to be tapped to win; the first button without it serves
    // as the wrong tap.
    for (const json* o : With(dump, "OddNumberButton")) {
      if ((*o)["components"]["OddNumberButton"]["IsClick"])
        targets.push_back((*o)["name"]);
      else if (filler.empty())
        filler = (*o)["name"];
    }
    return {targets, filler};
  }
  // Reads the file a finished run left behind. The value comes back as JSON text, so a record of 1
  // is "1", and a missing key gives "absent".
  std::string Settings(const std::string& key) {
    std::ifstream in(dir.File("settings.json"));
    json s = json::parse(in);
    return s["ints"].contains(key) ? s["ints"][key].dump() : "absent";
  }

  // GoogleTest builds a new fixture for each test, so each one starts with a fresh folder, as a
  // new player.
  test::TempDir dir;
};

// Loading takes about 1.5 s, so after 1.6 s Home is up and its button can be tapped.
constexpr const char* kToLevelOne =
    "wait 1.6\ntap Button_Game_10\nwait 0.2\ntap Level_1\nwait 0.3\n";

TEST_F(HeadlessPlayer, StartsAtHomeWithNoTrophiesAndOpensOddNumberLevelOne) {
  // The first two dumps, at 1.4 s and 1.6 s, stand on either side of the change from loading to
  // Home.
  auto d = Play(
      "wait 1.4\ndump\nwait 0.2\ndump\ntap Button_Game_10\nwait 0.2\ndump\n"
      "tap Level_1\nwait 0.3\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["scene"], "LoadingGameScene");
  EXPECT_EQ(d[1]["scene"], "HomeScene");
  for (const char* b : {"Button_Game_1", "Button_Game_6", "Button_Game_10", "Button_Game_20"})
    EXPECT_EQ(TextAt(d[1], std::string(b) + "/Trophies"), "0") << b;
  EXPECT_EQ(TextAt(d[1], "Trophies_Total"), "Your Trophies: 0");

  EXPECT_EQ(d[2]["scene"], "LevelSelectScene");
  auto levels = With(d[2], "LevelButton");
  ASSERT_EQ(levels.size(), 20u);
  EXPECT_EQ((*levels[0])["name"], "Level_1");
  EXPECT_EQ((*levels[0])["components"]["LevelButton"]["buttonstate"], "LOADING");
  for (size_t i = 1; i < levels.size(); ++i)
    EXPECT_EQ((*levels[i])["components"]["LevelButton"]["buttonstate"], "LOCK") << i;
  EXPECT_EQ(Settings("odd_number_lv_max"), "1");

  EXPECT_EQ(d[3]["scene"], "11-OddNumber");
  EXPECT_EQ(With(d[3], "OddNumberButton").size(), 20u);
  EXPECT_EQ(
      (*With(d[3], "GridLayoutGroup").at(0))["components"]["GridLayoutGroup"]["constraintCount"],
      5);
  EXPECT_EQ(
      (*With(d[3], "GamePlayController").at(0))["components"]["GamePlayController"]["GameTime"],
      13.0);
  EXPECT_EQ(Manager(d[3])["Level"], 1);
}

TEST_F(HeadlessPlayer, HomeAsksForTheBannerTwoSecondsAfterItOpens) {
  // Home opens about 1.5 s after the start; the banner is asked for 2 s later,
  // also when the player has already moved on to the level-select screen.
  struct Case {
    const char* name;
    const char* script;
    const char* scene;
  };
  // The banner is due at about 3.5 s. The first case looks at 3.3 and 3.7 s, the second at 3.27
  // and 3.67 s, so each has one dump before the request and one after it.
  const Case cases[] = {
      {"staying home", "wait 3.3\ndump\nwait 0.4\ndump\n", "HomeScene"},
      {"gone to level select", "wait 1.6\ntap Button_Game_10\nwait 1.67\ndump\nwait 0.4\ndump\n",
       "LevelSelectScene"},
  };
  // Either network may supply the banner, so both names count.
  auto banner = [](const json& dump) {
    return Find(dump, "AdMobBanner") != nullptr || Find(dump, "AudienceBanner") != nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Play(c.script);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["scene"], c.scene);
    EXPECT_EQ(d[1]["scene"], c.scene);
    EXPECT_FALSE(banner(d[0]));
    EXPECT_TRUE(banner(d[1]));
  }
}

TEST_F(HeadlessPlayer, WinsLevelOneGoesOnToLevelTwoAndKeepsTheTrophiesAcrossARestart) {
  // The board is the same for the same seed: look first, then play.
  auto look = Play(std::string(kToLevelOne) + "dump\n");
  ASSERT_EQ(look.size(), 1u);
  auto [targets, filler] = Board(look[0]);
  ASSERT_FALSE(targets.empty());

  std::string script = std::string(kToLevelOne) + "dump\n";
  // Level one is won only when all its targets have been tapped. The look run didn't win, so the
  // record is still 1 and the same level opens again.
  for (const std::string& t : targets) script += "tap " + t + "\n";
  // In order, the dumps show the win, the loading screen, level two, level select, Home, the quit
  // question opened by back, and the same question closed by a second back. Only the third back at
  // Home is answered with Yes.
  script +=
      "wait 0.6\ndump\n"
      "tap NextLevel\nframes 2\ndump\nwait 1.6\ndump\n"
      "back\nframes 2\ndump\nback\nframes 2\ndump\n"
      "back\nframes 2\ndump\nback\nframes 2\ndump\nback\nframes 2\ntap Yes\nwait 1\ndump\n";  // no
                                                                                              // dump
                                                                                              // after
                                                                                              // Yes
  auto d = Play(script);
  // The script asks for nine dumps. Getting eight shows that Yes ended the run before the last
  // one, and Play has checked that the exit code was 0.
  ASSERT_EQ(d.size(), 8u);
  // The taps were chosen from the first run's board, so a different board would make the checks
  // below meaningless.
  ASSERT_EQ(Board(d[0]).first, targets) << "the same seed gave another board";

  EXPECT_EQ(Manager(d[1])["Score"], 50);
  EXPECT_EQ(Popups(d[1]), std::vector<std::string>{"PopupComplete"});
  EXPECT_EQ(TextAt(d[1], "Score_Win"), "50");
  EXPECT_EQ(d[2]["scene"], "LoadingGameScene");
  EXPECT_EQ(d[3]["scene"], "11-OddNumber");
  EXPECT_EQ(Manager(d[3])["Level"], 2);
  EXPECT_EQ(With(d[3], "OddNumberButton").size(), 25u);
  EXPECT_EQ(d[4]["scene"], "LevelSelectScene");
  EXPECT_EQ(d[5]["scene"], "HomeScene");
  EXPECT_EQ(TextAt(d[5], "Button_Game_10/Trophies"), "20");
  EXPECT_NE(Find(d[6], "PopUpAreYourSureQuit"), nullptr);
  EXPECT_EQ(Find(d[7], "PopUpAreYourSureQuit"), nullptr);

  // The next run finds the records.
  auto again = Play("wait 1.6\ndump\n");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(TextAt(again[0], "Button_Game_10/Trophies"), "20");
  EXPECT_EQ(TextAt(again[0], "Trophies_Total"), "Your Trophies: 20");
  // Winning level one moved the record from 1 to 2.
  EXPECT_EQ(Settings("odd_number_lv_max"), "2");
}

TEST_F(HeadlessPlayer, AWrongTapOrTheClockLosesAndBackReturnsToLevelSelect) {
  auto look = Play(std::string(kToLevelOne) + "dump\n");
  ASSERT_EQ(look.size(), 1u);
  std::string filler = Board(look[0]).second;
  // GameTime for level one is 13 s. The third dump comes 14.5 s after Replay and still shows no
  // popup, because the loading screen uses up part of that wait. The fourth, 0.6 s later, shows
  // the loss.
  auto d = Play(std::string(kToLevelOne) + "tap " + filler +
                "\nwait 0.6\ndump\ntap Replay\nwait 2\ndump\nwait 12.5\ndump\nwait 0.6\ndump\n"
                "back\nframes 2\ndump\n");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(Popups(d[0]), std::vector<std::string>{"PopupFail"});
  EXPECT_EQ(TextAt(d[0], "PopupFail/Panel/Score"), "0");
  // Replay: the same level afresh, and nothing tapped until the time is up.
  EXPECT_EQ(d[1]["scene"], "11-OddNumber");
  EXPECT_TRUE(Popups(d[1]).empty());
  EXPECT_EQ(Manager(d[1])["Level"], 1);
  EXPECT_TRUE(Popups(d[2]).empty());
  EXPECT_EQ(Popups(d[3]), std::vector<std::string>{"PopupFail"});
  EXPECT_EQ(d[4]["scene"], "LevelSelectScene");
  // Neither loss moves the record on.
  EXPECT_EQ(Settings("odd_number_lv_max"), "1");
}

}  // namespace
}  // namespace mg
