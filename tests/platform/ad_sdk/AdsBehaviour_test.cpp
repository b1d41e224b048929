#include "platform/ad_sdk/AdsBehaviour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/settings/TempFolder.h"

namespace mg::ad_sdk {
namespace {

TEST(AdsBehaviourTest, MissingMembersTakeTheDefaults) {
  AdsBehaviour b;
  std::string error;
  ASSERT_TRUE(ParseAdsBehaviour(
      R"({"admob": {"banner": {"fill": false}}, "audience": {"interstitial": {"delay": 2.5, "fail_first": 3}}})",
      &b, &error))
      << error;
  EXPECT_FALSE(b.admob.banner.fill);
  EXPECT_DOUBLE_EQ(b.admob.banner.delay, 0.5);
  EXPECT_EQ(b.admob.banner.fail_first, 0);
  EXPECT_TRUE(b.admob.interstitial.fill);
  EXPECT_DOUBLE_EQ(b.admob.interstitial.delay, 1.0);
  EXPECT_TRUE(b.audience.banner.fill);
  EXPECT_DOUBLE_EQ(b.audience.banner.delay, 0.5);
  EXPECT_DOUBLE_EQ(b.audience.interstitial.delay, 2.5);
  EXPECT_EQ(b.audience.interstitial.fail_first, 3);

  AdsBehaviour empty;
  ASSERT_TRUE(ParseAdsBehaviour("{}", &empty, &error));
  EXPECT_DOUBLE_EQ(empty.audience.interstitial.delay, 1.0);
  ASSERT_TRUE(ParseAdsBehaviour(R"({"admob": {"banner": {"delay": 0}}})", &empty, &error));
  EXPECT_DOUBLE_EQ(empty.admob.banner.delay, 0);
}

TEST(AdsBehaviourTest, BrokenDocumentsAreRefusedWithTheReasonAndChangeNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "not valid JSON"},
      {"{\"admob\": ", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {R"({"admb": {}})", "unknown member admb"},
      {R"({"admob": []})", "admob must be an object"},
      {R"({"admob": {"video": {}}})", "unknown member admob.video"},
      {R"({"admob": {"banner": {"fil": true}}})", "unknown member admob.banner.fil"},
      {R"({"admob": {"banner": {"fill": "yes"}}})", "admob.banner.fill"},
      {R"({"audience": {"banner": {"delay": -1}}})", "audience.banner.delay"},
      {R"({"audience": {"banner": {"delay": "1"}}})", "audience.banner.delay"},
      {R"({"audience": {"interstitial": {"fail_first": 1.5}}})",
       "audience.interstitial.fail_first"},
      {R"({"audience": {"interstitial": {"fail_first": -2}}})", "audience.interstitial.fail_first"},
  };
  for (auto [text, reason] : cases) {
    AdsBehaviour b;
    b.admob.banner.delay = 9;
    std::string error;
    EXPECT_FALSE(ParseAdsBehaviour(text, &b, &error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    EXPECT_DOUBLE_EQ(b.admob.banner.delay, 9) << text;
  }
}

TEST(AdsBehaviourTest, FileErrorsNameTheFile) {
  test::TempFolder dir;
  AdsBehaviour b;
  std::string error;
  EXPECT_FALSE(LoadAdsBehaviourFile(dir.path() / "missing.json", &b, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

  const auto file = dir.path() / "ads.json";
  std::ofstream(file) << R"({"admob": {"banner": {"fill": 1}}})";
  EXPECT_FALSE(LoadAdsBehaviourFile(file, &b, &error));
  EXPECT_NE(error.find("ads.json: admob.banner.fill"), std::string::npos) << error;

  std::ofstream(file, std::ios::trunc) << R"({"audience": {"banner": {"fail_first": 2}}})";
  ASSERT_TRUE(LoadAdsBehaviourFile(file, &b, &error)) << error;
  EXPECT_EQ(b.audience.banner.fail_first, 2);
}

}  // namespace
}  // namespace mg::ad_sdk
