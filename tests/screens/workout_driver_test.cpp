// Today's workout through the game binary: the home card, the workout screen,
// the streak over days moved on by the script, a restart, and the seeded boards.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "support/GameDriver.h"

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;
using test::GameStart;

// No interstitials, so that Home leads straight home.
std::string NoInterstitials(const test::TempDir& dir) {
  const std::string file = dir.File("ads.json");
  std::ofstream(file) << R"({"admob": {"interstitial": {"fill": false}},
                           "audience": {"interstitial": {"fill": false}}})";
  return file;
}

GameStart On(const std::string& date, const std::string& ads, uint64_t seed = 1,
             const std::string& dataDir = "") {
  return GameStart{seed, dataDir, {"--today", date, "--ads", ads}};
}

bool ResultShowing(const json& dump) {
  for (const json& o : dump["objects"])
    if (o["components"].contains("GameMessageManager") &&
        !o["components"]["GameMessageManager"]["popupStack"].empty())
      return true;
  return false;
}

// Ends the level being played, won or lost, in whichever game it is: the clock
// runs out, or taps on the board at points from a fixed sequence end it.
void EndLevel(GameDriver& game) {
  std::mt19937 pick(7);
  for (int i = 0; i < 600; ++i) {
    if (ResultShowing(game.Dump())) return;
    game.Send("tap " + std::to_string(60 + pick() % 600) + " " + std::to_string(260 + pick() % 840));
    game.Send("wait 0.25");
  }
  FAIL() << "no result popup after 600 taps";
}

std::vector<json> Entries(const json& dump) {
  std::vector<json> out;
  for (int i = 1; i <= 3; ++i) {
    const json* e = test::FindObject(dump, "WorkoutGame_" + std::to_string(i));
    out.push_back(e ? (*e)["components"]["WorkoutEntry"] : json());
  }
  return out;
}

std::string CardText(const json& dump) {
  const json* card = test::FindVisible(dump, "WorkoutCard");
  if (!card) return "<no card>";
  return test::TextOf(test::ChildOf(dump, *card, "Status"));
}

// From home: the workout screen, its start button, the level to its end, Home.
void PlayNextWorkoutGame(GameDriver& game, int expectDone) {
  game.Send("tap WorkoutCard");
  game.Send("wait 0.5");
  json dump = game.Dump();
  ASSERT_EQ(dump["scene"], "WorkoutScene");
  auto entries = Entries(dump);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[size_t(i)]["done"], i < expectDone) << i;
  game.Send("tap WorkoutStart");
  game.Send("wait 0.5");
  EndLevel(game);
  game.Send("wait 1");
  game.Send("tap Home");
  game.Send("wait 1.5");
  ASSERT_EQ(game.Dump()["scene"], "HomeScene");
}

int Streak(GameDriver& game) { return test::RecordOf(game.Settings(), "mindgym_streak"); }

TEST(WorkoutDriver, ThreeDaysInARowGiveStreaksOneTwoThreeAndASkippedDayZeroThenOne) {
  test::TempDir dir;
  GameDriver game(On("2027-03-01", NoInterstitials(dir)));
  game.Send("wait 2");
  EXPECT_EQ(CardText(game.Dump()), "0 of 3 done");
  const char* days[] = {"2027-03-01", "2027-03-02", "2027-03-03", "2027-03-05"};
  const int streaks[] = {1, 2, 3, 1};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(days[d]);
    if (d > 0) {
      game.Send(std::string("today ") + days[d]);
      // Home again, so that its card reads the new day.
      game.Send("tap WorkoutCard");
      game.Send("wait 0.5");
      game.Send("back");
      game.Send("wait 0.5");
      const int before = d == 3 ? 0 : streaks[d - 1];
      EXPECT_EQ(Streak(game), before) << "a missed day sets the streak to 0";
      EXPECT_EQ(CardText(game.Dump()),
                before ? "0 of 3 done \u00b7 " + std::to_string(before) + "-day streak"
                       : "0 of 3 done");
    }
    for (int k = 0; k < 3; ++k) {
      PlayNextWorkoutGame(game, k);
      if (HasFatalFailure()) return;
      if (k < 2) {
        EXPECT_EQ(Streak(game), d == 0 || d == 3 ? 0 : streaks[d - 1]);
      }
    }
    EXPECT_EQ(Streak(game), streaks[d]);
    EXPECT_EQ(CardText(game.Dump()),
              "3 of 3 done \u00b7 " + std::to_string(streaks[d]) + "-day streak");
  }
  EXPECT_EQ(test::RecordOf(game.Settings(), "mindgym_streak_best"), 3);

  game.Send("tap WorkoutCard");
  game.Send("wait 0.5");
  json done = game.Dump();
  EXPECT_FALSE(test::IsVisible(done, "WorkoutStart"));
  EXPECT_TRUE(test::IsVisible(done, "WorkoutDone"));
  game.Send("tap ProgressButton");
  game.Send("wait 0.5");
  json progress = game.Dump();
  ASSERT_EQ(progress["scene"], "ProgressScene");
  const json& p = test::FindObject(progress, "Progress")->at("components").at("Progress");
  EXPECT_EQ(p["streak"], 1);
  EXPECT_EQ(p["bestStreak"], 3);
  // 2027-03-05 is a Friday: its week's Saturday and Sunday are still to come.
  ASSERT_EQ(p["days"].size(), 35u);
  const std::vector<std::string> lastWeek(p["days"].end() - 7, p["days"].end());
  EXPECT_EQ(lastWeek, (std::vector<std::string>{"counted", "counted", "counted", "missed",
                                                "counted", "future", "future"}));
  game.Send("back");
  game.Send("wait 0.5");
  EXPECT_EQ(game.Dump()["scene"], "WorkoutScene");
  game.Send("back");
  game.Send("wait 0.5");
  EXPECT_EQ(game.Dump()["scene"], "HomeScene");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(WorkoutDriver, ARestartKeepsTheDaysGamesAndTicksAndAClockMovedBackChangesNothing) {
  test::TempDir dir;
  const std::string ads = NoInterstitials(dir);
  const std::string data = dir.File("data");
  std::vector<json> first;
  {
    GameDriver game(On("2027-03-01", ads, 1, data));
    game.Send("wait 2");
    PlayNextWorkoutGame(game, 0);
    game.Send("tap WorkoutCard");
    game.Send("wait 0.5");
    first = Entries(game.Dump());
    EXPECT_EQ(game.Quit(), 0);
  }
  ASSERT_EQ(first[0]["done"], true);
  for (const char* date : {"2027-03-01", "2027-02-20"}) {
    SCOPED_TRACE(date);
    GameDriver game(On(date, ads, 99, data));
    game.Send("wait 2");
    EXPECT_EQ(CardText(game.Dump()), "1 of 3 done");
    game.Send("tap WorkoutCard");
    game.Send("wait 0.5");
    EXPECT_EQ(Entries(game.Dump()), first);
    EXPECT_EQ(game.Quit(), 0);
  }
}

// What a board shows: every visible text and picture of the game's own scene.
std::vector<std::string> Board(const json& dump) {
  std::vector<std::string> seen;
  for (const json& o : dump["objects"]) {
    if (o["scene"] == "DontDestroyOnLoad" || !o["visible"]) continue;
    const json& c = o["components"];
    for (const char* kind : {"Text", "TextMesh"})
      if (c.contains(kind)) seen.push_back(o["path"].get<std::string>() + "=" + c[kind]["text"].get<std::string>());
    for (const char* kind : {"Image", "SpriteRenderer"})
      if (c.contains(kind) && c[kind].contains("sprite"))
        seen.push_back(o["path"].get<std::string>() + "@" + c[kind]["sprite"].dump() +
                       (o["rect"].is_null() ? "" : o["rect"].dump()));
  }
  return seen;
}

TEST(WorkoutDriver, AWorkoutLevelShowsTheSameBoardWhateverTheSeedAndOthersStayRandom) {
  test::TempDir dir;
  const std::string ads = NoInterstitials(dir);
  std::vector<std::vector<std::string>> workoutBoards, otherBoards;
  std::string scene;
  for (uint64_t seed : {1, 2}) {
    GameDriver game(On("2027-03-01", ads, seed));
    game.Send("wait 2");
    game.Send("tap WorkoutCard");
    game.Send("wait 0.5");
    game.Send("tap WorkoutStart");
    game.Send("wait 1.5");
    json dump = game.Dump();
    scene = dump["scene"];
    workoutBoards.push_back(Board(dump));
    // The same game and level again from its own level select.
    game.Send("back");
    game.Send("wait 0.5");
    game.Send("tap Level_1");
    game.Send("wait 1.5");
    dump = game.Dump();
    ASSERT_EQ(dump["scene"], scene);
    otherBoards.push_back(Board(dump));
    EXPECT_EQ(game.Quit(), 0);
  }
  EXPECT_EQ(workoutBoards[0], workoutBoards[1]) << scene;
  EXPECT_NE(otherBoards[0], otherBoards[1]) << scene;
  EXPECT_NE(otherBoards[0], workoutBoards[0]) << scene;
}

TEST(WorkoutDriver, ALevelEndedAfterMidnightCountsForTheNewDay) {
  test::TempDir dir;
  GameDriver game(On("2027-03-01", NoInterstitials(dir)));
  game.Send("wait 2");
  game.Send("tap WorkoutCard");
  game.Send("wait 0.5");
  game.Send("tap WorkoutStart");
  game.Send("wait 0.5");
  game.Send("today 2027-03-02");
  EndLevel(game);
  const json history = json::parse(game.Settings()["mindgym_history"].get<std::string>());
  const json& days = history["days"];
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0]["date"], "2027-03-01");
  EXPECT_TRUE(days[0]["ended"].empty());
  EXPECT_EQ(days[1]["date"], "2027-03-02");
  EXPECT_EQ(days[1]["ended"].size(), 1u);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(WorkoutDriver, ABadDateInTheScriptEndsTheRunWithOneLine) {
  for (const char* date : {"2027-02-30", "tomorrow", "0999-01-01"}) {
    test::TempDir data;
    auto run = test::RunGame({"--headless", "--data-dir", data.path(), "--script", "-"},
                             std::string("wait 0.1\ntoday ") + date + "\ndump\n", 60);
    EXPECT_EQ(run.exitCode, 2) << date;
    EXPECT_EQ(run.err.rfind("script:2: today: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << date;
  }
}

}  // namespace
}  // namespace mg
