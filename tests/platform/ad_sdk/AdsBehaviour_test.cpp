/*
 * Checks how a JSON description of the ad networks' behaviour is read, first from text and then
 * from files. Valid input fills in defaults for what it omits; anything else is refused with a
 * message that names the offending member or file. The file tests go through the same parser, so
 * they mainly check what the loader adds: the file's name in the message and the refusal of files
 * it should not read.
 */
#include "platform/ad_sdk/AdsBehaviour.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/settings/TempFolder.h"

namespace mg::ad_sdk {
namespace {

// Defaults apply member by member: setting only a banner's fill leaves its delay at 0.5, and
// leaving out a whole object gives all its defaults.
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
  // A delay of 0 is a valid value and must not be mistaken for a missing one.
  ASSERT_TRUE(ParseAdsBehaviour(R"({"admob": {"banner": {"delay": 0}}})", &empty, &error));
  EXPECT_DOUBLE_EQ(empty.admob.banner.delay, 0);
}

// Each document is paired with a piece of text its error must contain, usually the full path of
// the member. Unknown names are refused as well, so a misspelt "fil" is reported instead of being
// ignored.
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
  // The nesting limit has to stop this document early, because parsing 100000 levels by recursion
  // could exhaust the stack.
  const std::string deep = R"({"admob": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The JSON escape stands for one byte, so the key is 3000 + 1 = 3001 bytes long. The message
  // must shorten it and leave out the escape character, which could otherwise act on a terminal.
  const std::string longKey = "{\"" + std::string(3000, 'x') + "\\u001b\": 1}";
  const std::pair<std::string, const char*> hostile[] = {
      {deep, "nested deeper than 64 levels"},
      {longKey, "... (3001 bytes)"},
  };
  for (const auto& [text, reason] : hostile) {
    AdsBehaviour b;
    std::string error;
    EXPECT_FALSE(ParseAdsBehaviour(text, &b, &error));
    EXPECT_NE(error.find(reason), std::string::npos) << error.substr(0, 400);
    EXPECT_LT(error.size(), 400u);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
  }
  for (auto [text, reason] : cases) {
    AdsBehaviour b;
    // 9 is neither the default nor a value from the documents, so both a partial write and a reset
    // to defaults would show.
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
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << R"({"admob": {"banner": {"fill": 1}}})";
  EXPECT_FALSE(LoadAdsBehaviourFile(file, &b, &error));
  // The loader puts the file name in front of the parser's own message, so one line tells both the
  // file and the member.
  EXPECT_NE(error.find("ads.json: admob.banner.fill"), std::string::npos) << error;

  std::ofstream(file, std::ios::trunc) << R"({"audience": {"banner": {"fail_first": 2}}})";
  ASSERT_TRUE(LoadAdsBehaviourFile(file, &b, &error)) << error;
  EXPECT_EQ(b.audience.banner.fail_first, 2);
}

// Tries an endless device, a pipe nobody writes to and an oversized file. A loader that simply
// read them would hang or run on without end on the first two, so the test relies on the refusal
// coming first.
TEST(AdsBehaviourTest, SpecialFilesAreRefusedWithoutReadingThem) {
  test::TempFolder dir;
  const auto fifo = dir.path() / "ads.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir.path() / "big.json";
  // Leading spaces are allowed in JSON, so this would be a valid empty document but for its size
  // of over 2 MiB.
  std::ofstream(big) << std::string(2 * 1024 * 1024, ' ') << "{}";
  // /dev/zero never ends and a FIFO without a writer never answers.
  for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), fifo, big}) {
    AdsBehaviour b;
    std::string error;
    EXPECT_FALSE(LoadAdsBehaviourFile(path, &b, &error)) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace mg::ad_sdk
