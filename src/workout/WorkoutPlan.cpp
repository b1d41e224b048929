#include "workout/WorkoutPlan.h"

#include <algorithm>
#include <climits>

namespace mg::workout {
namespace {

// How far back an area's appearances are counted to spread the spare place.
constexpr int kSpreadDays = 14;

int AreaIndex(SkillArea a) {
  return int(std::find(kSkillAreas.begin(), kSkillAreas.end(), a) - kSkillAreas.begin());
}

}  // namespace

std::vector<std::string> ChooseWorkout(const std::vector<Candidate>& candidates,
                                       const DailyHistory& history, int day) {
  auto areaOf = [&](const std::string& game) {
    for (const Candidate& c : candidates)
      if (c.game == game) return c.area;
    return SkillArea::None;
  };

  struct AreaRank {
    SkillArea area;
    bool required = false;  // missing from yesterday's workout
    int lastShown = INT_MIN;
    int recentCount = 0;
  };
  std::vector<AreaRank> ranks;
  for (SkillArea a : kSkillAreas) ranks.push_back({a});

  const DayRecord* yesterday = history.Find(day - 1);
  if (yesterday && !yesterday->workout.empty())
    for (AreaRank& r : ranks)
      r.required = std::none_of(yesterday->workout.begin(), yesterday->workout.end(),
                                [&](const std::string& g) { return areaOf(g) == r.area; });
  for (const auto& [d, rec] : history.days()) {
    if (d >= day) continue;
    for (const std::string& g : rec.workout) {
      SkillArea a = areaOf(g);
      if (a == SkillArea::None) continue;
      AreaRank& r = ranks[size_t(AreaIndex(a))];
      r.lastShown = std::max(r.lastShown, d);
      if (d >= day - kSpreadDays) ++r.recentCount;
    }
  }
  // An area with nothing to play cannot be chosen.
  std::erase_if(ranks, [&](const AreaRank& r) {
    return std::none_of(candidates.begin(), candidates.end(),
                        [&](const Candidate& c) { return c.area == r.area; });
  });
  std::stable_sort(ranks.begin(), ranks.end(), [](const AreaRank& a, const AreaRank& b) {
    if (a.required != b.required) return a.required;
    if (a.lastShown != b.lastShown) return a.lastShown < b.lastShown;
    return a.recentCount < b.recentCount;
  });
  if (ranks.size() > 3) ranks.resize(3);
  std::sort(ranks.begin(), ranks.end(), [](const AreaRank& a, const AreaRank& b) {
    return AreaIndex(a.area) < AreaIndex(b.area);
  });

  std::vector<std::string> chosen;
  for (const AreaRank& r : ranks) {
    const Candidate* best = nullptr;
    int bestDay = INT_MAX;
    for (const Candidate& c : candidates) {
      if (c.area != r.area) continue;
      const int last = history.LastEnded(c.game).value_or(INT_MIN);
      if (!best || last < bestDay) {
        best = &c;
        bestDay = last;
      }
    }
    chosen.push_back(best->game);
  }
  return chosen;
}

Streak StreakOn(Streak s, int today, bool todayCounted) {
  if (todayCounted && s.lastCounted != today) {
    s.length = s.lastCounted == today - 1 ? s.length + 1 : 1;
    s.lastCounted = today;
  } else if (!s.lastCounted || *s.lastCounted < today - 1) {
    s.length = 0;
  }
  s.length = std::max(0, s.length);
  s.best = std::max(s.best, s.length);
  return s;
}

}  // namespace mg::workout
