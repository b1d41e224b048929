#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace mg {
namespace {

using test::RunGame;
using test::TempDir;

TEST(CommandLine, BadOptionsExitWithCodeTwoAndOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--seed", "twelve"},
      {"--seed", "-3"},
      {"--seed"},
      {"--remote-config", "ftp://example.invalid/config"},
      {"--headless", "--script", "/nonexistent/script.txt"},
      {"--headless", "--start-scene", "NoSuchScene"},
      {"--level", "3"},
      {"--headless", "--start-scene", "11-OddNumber", "--level", "0"},
      {"--headless", "--start-scene", "11-OddNumber", "--level", "21"},
      {"--headless", "--start-scene", "HomeScene", "--level", "2"},
      {"--window", "720"},
      {"--window", "720x"},
      {"--window", "0x1280"},
      {"--window", "720x1280x3"},
      {"--today"},
      {"--today", "2027-1-02"},
      {"--today", "2027-13-01"},
      {"--today", "2027-02-29"},
      {"--today", "1969-12-31"},
      {"--today", "2027-01-02T10:00"},
      // URLs no server can have are refused before the HTTP library sees them.
      {"--headless", "--remote-config", "http://" + std::string(15000, 'a') + "/"},
      {"--headless", "--remote-config", "http://h.test/\r\n[error] forged"},
      {"--headless", "--bogus-" + std::string(100000, 'x') + "\x1b[2J"},
  };
  for (const auto& args : cases) {
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    ASSERT_FALSE(r.err.empty()) << args[0];
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("mindgym: ", 0), 0u) << r.err;
    EXPECT_LT(r.err.size(), 600u) << "bad input is quoted short";
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "control bytes are escaped";
  }
}

TEST(CommandLine, HelpAndVersionSucceed) {
  auto help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  auto version = RunGame({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("mindgym ", 0), 0u);
}

TEST(CommandLine, ScriptFromStandardInputTapsDemoButtonAndDumps) {
  TempDir data;
  auto r = RunGame({"--headless", "--data-dir", data.path(), "--seed", "1", "--start-scene",
                    "DemoScene", "--script", "-"},
                   "wait 0.5\ntap DemoButton\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The whole output is parsed as one document, so the script may dump only once.
  auto dump = nlohmann::json::parse(r.out);
  bool found = false;
  for (auto& o : dump["objects"]) {
    if (o["name"] != "DemoController") continue;
    found = true;
    EXPECT_EQ(o["components"]["DemoController"]["clicks"], 1);
  }
  // Without this the test would pass when no object is named DemoController, as the loop would
  // check nothing.
  EXPECT_TRUE(found);
}

TEST(CommandLine, LevelOpensTheGameAsItsLevelSelectWould) {
  TempDir data;
  auto r = RunGame({"--headless", "--data-dir", data.path(), "--seed", "1", "--start-scene",
                    "11-OddNumber", "--level", "20", "--script", "-"},
                   "frames 2\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dump = nlohmann::json::parse(r.out);
  EXPECT_EQ(dump["scene"], "11-OddNumber");
  nlohmann::json manager;
  int persistent = 0, loading = 0;
  for (auto& o : dump["objects"]) {
    if (o["scene"] == "DontDestroyOnLoad") ++persistent;
    if (o["name"] == "LoadingSceneController") ++loading;
    if (o["components"].contains("GameManager")) manager = o["components"]["GameManager"];
  }
  ASSERT_FALSE(manager.is_null()) << "no GameManager";
  EXPECT_EQ(manager["Level"], 20);
  EXPECT_EQ(manager["gamestate"], "ODD_NUMBER");
  // Opening level 20 through the option leaves the unlocked level at 1.
  EXPECT_EQ(manager["LevelUnlock"], 1);
  // The ads objects live for the run as well; nothing of the loading screen is left.
  EXPECT_GT(persistent, 1);
  EXPECT_EQ(loading, 0);
}

TEST(CommandLine, BadScriptLineExitsWithCodeTwoAndItsLineNumber) {
  TempDir data;
  std::string script = data.File("bad.txt");
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the game starts.
  std::ofstream(script) << "wait 0.1\n\nfly away\ndump\n";
  auto r = RunGame({"--headless", "--data-dir", data.path(), "--start-scene", "DemoScene",
                    "--script", script});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "script:3: unknown command 'fly'\n");
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace mg
