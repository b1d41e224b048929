#include "platform/core/Calendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/core/SafeText.h"

namespace mg::calendar {
namespace {

// Days between the local date on the device and the game's today.
int g_offset = 0;

// Howard Hinnant's days-from-civil, on the proleptic Gregorian calendar.
int FromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int DeviceToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::optional<int> Digits(std::string_view s) {
  int v = 0;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<int> DayOf(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return FromCivil(year, month, day);
}

std::string DateProblem(std::string_view text) {
  const std::string shown = "'" + ShortenInput(std::string(text)) + "'";
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return "a date is written YYYY-MM-DD, not " + shown;
  auto y = Digits(text.substr(0, 4)), m = Digits(text.substr(5, 2)), d = Digits(text.substr(8, 2));
  if (!y || !m || !d) return "a date is written YYYY-MM-DD, not " + shown;
  if (*y < kFirstYear || *y > kLastYear)
    return "the year of " + shown + " is outside " + std::to_string(kFirstYear) + " to " +
           std::to_string(kLastYear);
  if (!DayOf(*y, *m, *d)) return shown + " is no day of the calendar";
  return "";
}

std::optional<int> ParseDate(std::string_view text) {
  if (!DateProblem(text).empty()) return std::nullopt;
  return DayOf(*Digits(text.substr(0, 4)), *Digits(text.substr(5, 2)), *Digits(text.substr(8, 2)));
}

Ymd Split(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2), m, d};
}

std::string FormatDate(int day) {
  Ymd v = Split(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", v.year, v.month, v.day);
  return buf;
}

int Weekday(int day) {
  // 1970-01-01 was a Thursday.
  return ((day % 7) + 7 + 3) % 7;
}

std::string ShortDate(int day) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  Ymd v = Split(day);
  return std::to_string(v.day) + " " + kMonths[v.month - 1];
}

int Today() { return DeviceToday() + g_offset; }
void SetToday(int day) { g_offset = day - DeviceToday(); }
void ResetToday() { g_offset = 0; }

}  // namespace mg::calendar
