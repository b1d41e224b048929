#pragma once

// How a day's workout is chosen from the games of the table.

#include <optional>
#include <string>
#include <vector>

#include "games/SkillAreas.h"
#include "workout/DailyHistory.h"

namespace mg::workout {

// A game that a workout may hold.
struct Candidate {
  std::string game;  // "ODD_NUMBER"
  SkillArea area;
};

// The three games of `day`: from three different areas, every area missing
// from the day before's workout among them (so any two days in a row cover all
// five), then the area that has been in workouts least lately; within an
// area the game whose level ended least recently. Listed in area order.
// Candidates come in table order, which breaks the remaining ties.
std::vector<std::string> ChooseWorkout(const std::vector<Candidate>& candidates,
                                       const DailyHistory& history, int day);

// The streak as kept in the settings: its length, the best one, and the
// last day that counted (all three workout games done).
struct Streak {
  int length = 0;
  int best = 0;
  std::optional<int> lastCounted;
};

// The streak on `today`: one more when today has just counted and yesterday
// did, 1 when today counts after a gap, 0 once a day was missed.
Streak StreakOn(Streak s, int today, bool todayCounted);

}  // namespace mg::workout
