#pragma once

// Local calendar days, for the daily workout's "today".

#include <optional>
#include <string>
#include <string_view>

namespace mg {

// Local calendar days, counted from 1970-01-01 (day 0). The game's "today"
// follows the device's local date; tools and tests may set it (--today, the
// script's `today`), after which it still moves on at local midnight.
namespace calendar {

// The range of dates the game accepts from outside.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 9999;

// Day number of a date, or nullopt when there is no such date in the range.
std::optional<int> DayOf(int year, int month, int day);
// "YYYY-MM-DD" (exactly that form) to a day number; nullopt when malformed or out of range.
std::optional<int> ParseDate(std::string_view text);
// Why `text` is not a date ParseDate takes; empty when it is one.
std::string DateProblem(std::string_view text);
// "YYYY-MM-DD".
std::string FormatDate(int day);

struct Ymd {
  int year, month, day;
};
Ymd Split(int day);
// 0 for Monday to 6 for Sunday.
int Weekday(int day);
// "2 Jan".
std::string ShortDate(int day);

// Today's local day number.
int Today();
// From now on today is `day` (and moves on with the local clock).
void SetToday(int day);
// Back to the device's own date.
void ResetToday();

}  // namespace calendar
}  // namespace mg
