#pragma once

// Today's workout: its three games, how far it has come, and opening its next game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/SkillAreas.h"
#include "platform/core/Engine.h"
#include "shell/GameManager.h"
#include "workout/WorkoutPlan.h"

namespace mg::workout {

struct WorkoutGame {
  GameManager::GameState game;
  SkillArea area;
  bool done;
};

// Today's workout as the screens show it.
struct Today {
  int day = 0;
  std::vector<WorkoutGame> games;  // three
  int done = 0;
  int streak = 0;
  int bestStreak = 0;
  bool complete() const { return !games.empty() && done == int(games.size()); }
};

// The games of the game table that a workout may hold, in table order.
std::vector<Candidate> TableCandidates();

// The day the workout is on: the local date, but never before a day already
// recorded, so that a clock moved back changes nothing.
int WorkoutDay();

// Today's workout, chosen and stored the first time it is asked for on a day;
// the streak is brought up to date (a missed day sets it to 0).
Today ShowToday();

// "2 of 3 done · 4-day streak" (the streak from 1).
std::string StatusLine(const Today& t);

// Records a level that ended now, won or lost, and counts the day when it
// completes the workout. Installed as the shell's level-end listener.
void RecordLevelEnd(GameManager::GameState game, bool won);
// Makes the result popups report to RecordLevelEnd.
void InstallDailyWorkout();

// The seed of a level started from today's workout: the same for everyone on
// that day, game and level.
uint64_t WorkoutSeed(int day, GameManager::GameState game, int level);
// Opens `game` at the level its level select shows as current, as a tap
// there would, with its board set up from WorkoutSeed. False when the game
// has no scene.
bool OpenWorkoutGame(Engine& engine, GameManager::GameState game);

// What the progress screen shows.
struct ProgressView {
  int streak = 0;
  int bestStreak = 0;
  int firstDay = 0;                  // the Monday four weeks before this week's
  std::array<std::string, 35> days;  // "counted", "partial", "missed" or "future"
  std::array<int, 30> won{};         // levels won on each of the last 30 days, oldest first
  std::array<float, 5> areas{};      // per area (kSkillAreas order): share of its levels won
};
ProgressView ShowProgress();

}  // namespace mg::workout
