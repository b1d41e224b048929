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
  };
  for (const auto& args : cases) {
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    ASSERT_FALSE(r.err.empty()) << args[0];
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("mindgym: ", 0), 0u) << r.err;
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
  auto dump = nlohmann::json::parse(r.out);
  bool found = false;
  for (auto& o : dump["objects"]) {
    if (o["name"] != "DemoController") continue;
    found = true;
    EXPECT_EQ(o["components"]["DemoController"]["clicks"], 1);
  }
  EXPECT_TRUE(found);
}

TEST(CommandLine, BadScriptLineExitsWithCodeTwoAndItsLineNumber) {
  TempDir data;
  std::string script = data.File("bad.txt");
  std::ofstream(script) << "wait 0.1\n\nfly away\ndump\n";
  auto r = RunGame({"--headless", "--data-dir", data.path(), "--start-scene", "DemoScene",
                    "--script", script});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "script:3: unknown command 'fly'\n");
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace mg
