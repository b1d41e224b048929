#pragma once

// The daily workout's history and streaks, kept in the settings store.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mg::workout {

// The settings keys of the daily workout. The history is a JSON text; the
// streaks are integers.
inline constexpr const char* kHistoryKey = "mindgym_history";
inline constexpr const char* kHistoryAsideKey = "mindgym_history_unreadable";
inline constexpr const char* kStreakKey = "mindgym_streak";
inline constexpr const char* kBestStreakKey = "mindgym_streak_best";
inline constexpr const char* kStreakDayKey = "mindgym_streak_day";

// Days kept; older ones are dropped when a new one is added.
inline constexpr size_t kHistoryDays = 400;

// What happened on one local day. Games are named as in the scene dump
// ("ODD_NUMBER"); a name this version does not know is kept as it is.
struct DayRecord {
  // The day's three workout games, in the order shown; empty until it is first shown.
  std::vector<std::string> workout;
  // The games with a level ended that day, won or lost, in the order of their first end.
  std::vector<std::string> ended;
  int won = 0;  // levels won that day

  bool Ended(const std::string& game) const;
  int DoneCount() const;  // workout games ended
  bool Counted() const { return workout.size() == 3 && DoneCount() == 3; }
};

// Every recorded day by day number (calendar.h), at most kHistoryDays of them.
class DailyHistory {
 public:
  // Reads the history from the settings store. An unreadable text is moved to
  // kHistoryAsideKey (or, when that is taken, the first free one of
  // kHistoryAsideKey_2, _3, ...) with an error log line, and an empty history starts.
  static DailyHistory Load();
  // Writes it back (the store's own flushing puts it on disk).
  void Save() const;

  // Parses `text`; nullopt, with `why` filled in, when it is not a history.
  static std::optional<DailyHistory> Parse(const std::string& text, std::string* why);
  std::string ToText() const;

  // The record of `day`, made empty when missing; the oldest days go once
  // there are more than kHistoryDays.
  DayRecord& Day(int day);
  const DayRecord* Find(int day) const;
  // The newest recorded day, if any.
  std::optional<int> Newest() const;
  // The latest day on which `game` had a level ended, if any.
  std::optional<int> LastEnded(const std::string& game) const;
  const std::map<int, DayRecord>& days() const { return days_; }

 private:
  std::map<int, DayRecord> days_;
};

}  // namespace mg::workout
