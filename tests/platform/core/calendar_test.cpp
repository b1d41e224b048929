// Dates as the game reads them from the command line, the script and its history.

#include <gtest/gtest.h>

#include "platform/core/Calendar.h"

namespace mg {
namespace {

TEST(Calendar, ReadsOnlyRealDatesWrittenYyyyMmDd) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2027-01-02", true},  {"2028-02-29", true},   {"2000-02-29", true},
      {"1970-01-01", true},  {"9999-12-31", true},   {"2027-02-29", false},
      {"1900-02-29", false}, {"2027-04-31", false},  {"2027-13-01", false},
      {"2027-00-10", false}, {"2027-01-00", false},  {"1969-12-31", false},
      {"2027-1-02", false},  {"2027/01/02", false},  {"+027-01-02", false},
      {"2027-01-02 ", false}, {"", false},           {"20270102", false},
      {"2027-0a-02", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendar::ParseDate(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(calendar::DateProblem(c.text).empty(), c.valid) << c.text;
  }
}

TEST(Calendar, DayNumbersRoundTripAndKnowTheirWeekday) {
  EXPECT_EQ(*calendar::ParseDate("1970-01-01"), 0);
  for (int day : {0, 59, 365, 11016, 20820, 2932896}) {
    EXPECT_EQ(*calendar::ParseDate(calendar::FormatDate(day)), day);
  }
  // 2027-01-02 is a Saturday; the day after 2028-02-28 is the 29th.
  EXPECT_EQ(calendar::Weekday(*calendar::ParseDate("2027-01-02")), 5);
  EXPECT_EQ(calendar::FormatDate(*calendar::ParseDate("2028-02-28") + 1), "2028-02-29");
  EXPECT_EQ(calendar::ShortDate(*calendar::ParseDate("2026-12-04")), "4 Dec");
}

TEST(Calendar, SetTodayMovesTheGamesDateOnly) {
  const int device = calendar::Today();
  calendar::SetToday(*calendar::ParseDate("2031-06-15"));
  EXPECT_EQ(calendar::FormatDate(calendar::Today()), "2031-06-15");
  calendar::ResetToday();
  EXPECT_EQ(calendar::Today(), device);
}

}  // namespace
}  // namespace mg
