#include "ads/AdsSetup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "platform/settings/TempFolder.h"

namespace mg {
namespace {

class ConfigureAdsTest : public ::testing::Test {
 public:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override {
    RemoteConfigService::DefaultInstance().Configure("");
    Log::SetEcho(true);
  }
  test::TempFolder dir;
  Engine engine;  // whose simulated networks take the behaviour
};

TEST_F(ConfigureAdsTest, InstallsTheBehaviourFileAndTheSource) {
  const auto file = dir.path() / "ads.json";
  std::ofstream(file) << R"({"audience": {"banner": {"fill": false}}})";
  std::string error;
  ASSERT_TRUE(ConfigureAds(file.string(), "file:///tmp/none.json", &error)) << error;
  const auto& b = ad_sdk::AdNetworkSimulator::Current().behaviour();
  EXPECT_FALSE(b.audience.banner.fill);
  EXPECT_TRUE(b.admob.banner.fill);
  EXPECT_TRUE(ConfigureAds("", "", &error)) << "no file: the defaults, no source";
  EXPECT_TRUE(ad_sdk::AdNetworkSimulator::Current().behaviour().audience.banner.fill);
}

TEST_F(ConfigureAdsTest, RefusesUnusableValuesWithAMessage) {
  const auto broken = dir.path() / "broken.json";
  std::ofstream(broken) << R"({"admob": {"banner": {"delay": -3}}})";
  struct Case {
    std::string ads, url, message;
  } cases[] = {
      {broken.string(), "", "--ads: " + broken.string() + ": admob.banner.delay"},
      {(dir.path() / "missing.json").string(), "", "--ads: cannot read"},
      {"", "http://", "--remote-config 'http://': "},
      {"", "file://relative/path", "--remote-config 'file://relative/path': "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ConfigureAds(c.ads, c.url, &error)) << c.ads << c.url;
    // rfind with position 0 matches only at the start, so the message must begin with the option's
    // name.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace mg
