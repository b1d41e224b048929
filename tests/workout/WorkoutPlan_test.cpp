// Choosing today's three games and counting the streak.

#include <gtest/gtest.h>

#include <set>

#include "games/GameCatalogue.h"
#include "workout/DailyWorkout.h"
#include "workout/WorkoutPlan.h"

namespace mg::workout {
namespace {

std::vector<Candidate> TableGames() { return TableCandidates(); }

std::set<SkillArea> AreasOf(const std::vector<std::string>& games) {
  std::set<SkillArea> areas;
  for (const Candidate& c : TableGames())
    for (const std::string& g : games)
      if (c.game == g) areas.insert(c.area);
  return areas;
}

TEST(WorkoutPlan, FifteenGamesInFiveAreas) {
  std::map<SkillArea, int> count;
  for (const Candidate& c : TableGames()) ++count[c.area];
  EXPECT_EQ(TableGames().size(), 15u);
  EXPECT_EQ(count[SkillArea::Memory], 5);
  EXPECT_EQ(count[SkillArea::Attention], 3);
  EXPECT_EQ(count[SkillArea::Speed], 3);
  EXPECT_EQ(count[SkillArea::Flexibility], 2);
  EXPECT_EQ(count[SkillArea::ProblemSolving], 2);
  for (auto g : {GameManager::GameState::MATH_SKILL, GameManager::GameState::MEMORY_MATCH,
                 GameManager::GameState::ROTATION_MEMORY, GameManager::GameState::FASTEST_FINGERS})
    EXPECT_EQ(FindGame(g).area, SkillArea::None);
}

// Days played in full, in part or not at all: every day has three areas, and
// every two days in a row that both had a workout cover all five.
TEST(WorkoutPlan, AnyTwoDaysInARowCoverEveryArea) {
  const auto games = TableGames();
  for (int pattern : {0, 1, 2}) {
    DailyHistory h;
    const int first = 20000;
    for (int day = first; day < first + 40; ++day) {
      DayRecord& rec = h.Day(day);
      rec.workout = ChooseWorkout(games, h, day);
      ASSERT_EQ(rec.workout.size(), 3u);
      EXPECT_EQ(AreasOf(rec.workout).size(), 3u) << "day " << day;
      if (const DayRecord* y = h.Find(day - 1)) {
        std::vector<std::string> both = y->workout;
        both.insert(both.end(), rec.workout.begin(), rec.workout.end());
        EXPECT_EQ(AreasOf(both).size(), 5u) << "pattern " << pattern << " day " << day;
      }
      // 0: all played; 1: the first only; 2: every other game played.
      for (size_t i = 0; i < rec.workout.size(); ++i)
        if (pattern == 0 || (pattern == 1 && i == 0) || (pattern == 2 && (day + int(i)) % 2))
          rec.ended.push_back(rec.workout[i]);
    }
  }
}

TEST(WorkoutPlan, WithinAnAreaTheGamePlayedLeastRecentlyComesFirst) {
  const auto games = TableGames();
  const int today = 20000;
  DailyHistory h;
  // Memory is the first area chosen on a fresh history; its games ended on
  // different days, Grid Challenge never.
  h.Day(today - 9).ended = {"MEMORY_POWER", "GO_ASCENDING"};
  h.Day(today - 5).ended = {"REMEMBER_FACES"};
  h.Day(today - 2).ended = {"WORD_MEMORY_CHALLENGE", "MEMORY_POWER"};
  EXPECT_EQ(ChooseWorkout(games, h, today)[0], "GRID_CHALLENGE");
  h.Day(today - 1).ended = {"GRID_CHALLENGE"};
  EXPECT_EQ(ChooseWorkout(games, h, today)[0], "GO_ASCENDING");
  // Today's own plays count too: a game played this morning goes last.
  h.Day(today).ended = {"GO_ASCENDING"};
  EXPECT_EQ(ChooseWorkout(games, h, today)[0], "REMEMBER_FACES");
}

TEST(WorkoutPlan, AnAreaWithoutGamesIsNeverChosen) {
  std::vector<Candidate> games;
  for (const Candidate& c : TableGames())
    if (c.area != SkillArea::Memory) games.push_back(c);
  DailyHistory h;
  auto chosen = ChooseWorkout(games, h, 1000);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_FALSE(AreasOf(chosen).count(SkillArea::Memory));
}

TEST(Streak, CountsDaysInARowAndFallsToZeroAfterAMissedDay) {
  struct Step {
    int day;
    bool counted;
    int length, best;
  };
  // A run of three, a day missed, a new run, and a day looked at twice.
  const Step steps[] = {
      {10, false, 0, 0}, {10, true, 1, 1}, {10, true, 1, 1}, {11, false, 1, 1},
      {11, true, 2, 2},  {12, true, 3, 3}, {13, false, 3, 3}, {14, false, 0, 3},
      {15, true, 1, 3},  {16, true, 2, 3}, {20, false, 0, 3}, {20, true, 1, 3},
  };
  Streak s;
  for (const Step& st : steps) {
    s = StreakOn(s, st.day, st.counted);
    EXPECT_EQ(s.length, st.length) << "day " << st.day << (st.counted ? " counted" : "");
    EXPECT_EQ(s.best, st.best) << "day " << st.day;
  }
}

}  // namespace
}  // namespace mg::workout
