#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

// The browser's stand-in must read script numbers exactly as the desktop does.
TEST(ParseDouble, TheStrtodStandInAcceptsWhatFromCharsAccepts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1", 1.0},      {"-2.5", -2.5},        {".5", 0.5},      {"1e3", 1000.0},
      {"0.0166", 0.0166}, {"", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
      {"1 ", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt}, {"abc", std::nullopt},
      {"1.2.3", std::nullopt}, {"5s", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDouble(c.text), c.value);
    EXPECT_EQ(detail::ParseDoubleWithStrtod(c.text), c.value);
  }
  // Infinities parse in both; the driver refuses them itself.
  ASSERT_TRUE(detail::ParseDoubleWithStrtod("inf"));
  EXPECT_TRUE(std::isinf(*detail::ParseDoubleWithStrtod("inf")));
  EXPECT_TRUE(std::isinf(*ParseDouble("inf")));
}

}  // namespace
}  // namespace mg
