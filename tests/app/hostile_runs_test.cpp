// Runs of the game binary that meet a failing disk, a driver that goes away, a kill, and
// special files given on the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/DripServer.h"
#include "support/GameDriver.h"
#include "support/RunProcess.h"

extern char** environ;

namespace mg {
namespace {

using nlohmann::json;
using test::GameDriver;
using test::RunGame;
using test::RunProcess;
using test::TempDir;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record as it is on disk (0 when the file or the key is not there).
int RecordOnDisk(const std::string& dataDir, const std::string& key) {
  const json doc = json::parse(Slurp(dataDir + "/settings.json"), nullptr, false);
  if (!doc.is_object() || !doc.contains("ints")) return 0;
  return doc["ints"].value(key, 0);
}

TEST(HostileRuns, WinIsOnDiskOneSecondLaterWithoutLeavingTheScene) {
  GameDriver game(7);
  game.OpenLevel("Button_Game_10", 1);
  const std::vector<std::string> targets = test::ReadOddNumberBoard(game.Dump()).targets;
  ASSERT_FALSE(targets.empty());
  for (const std::string& t : targets) game.Send("tap " + t);
  game.Send("wait 0.6");
  ASSERT_EQ(test::RecordOf(game.Settings(), "odd_number_lv_max"), 2) << game.Errors();
  ASSERT_TRUE(test::IsVisible(game.Dump(), "PopupComplete")) << "still on the win popup";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  game.Kill();
  EXPECT_EQ(RecordOnDisk(game.DataDir(), "odd_number_lv_max"), 2);
}

TEST(HostileRuns, FailedSaveIsShownOnHomeAndInAGameAndToldOnStandardError) {
  TempDir dir;
  const std::string script = dir.File("script.txt");
  std::ofstream(script) << "wait 2\ndump\ntap Button_Game_10\nwait 0.5\ntap Level_1\nwait 0.5\ndump\n";
  // A full disk: no file may grow (the signal that would announce it is ignored). Standard
  // output and error are pipes, which the limit does not touch.
  auto r = RunProcess("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh", MG_BINARY,
                                  "--headless", "--seed", "3", "--data-dir", dir.File("data"),
                                  "--script", script});
  EXPECT_EQ(r.exitCode, 1) << "progress was lost: the run must not report success\n" << r.err;
  EXPECT_EQ(r.err, "mindgym: progress cannot be saved: File too large\n");
  std::istringstream lines(r.out);
  std::vector<std::string> scenes;
  for (std::string line; std::getline(lines, line);) {
    const json dump = json::parse(line);
    scenes.push_back(dump["scene"]);
    const json* text = test::FindVisible(dump, "SaveWarningText");
    ASSERT_NE(text, nullptr) << dump["scene"];
    EXPECT_EQ(test::TextOf(text), "Progress cannot be saved: File too large");
    // Along the top, clear of the game's title; along the free bottom of home, whose title
    // reaches the top edge.
    const json* bar = test::FindVisible(dump, "SaveWarningBar");
    ASSERT_NE(bar, nullptr);
    const double top = (*bar)["rect"][1], height = (*bar)["rect"][3];
    EXPECT_EQ(dump["scene"] == "HomeScene" ? top + height : top,
              dump["scene"] == "HomeScene" ? 1280 : 0)
        << dump["scene"];
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"HomeScene", "11-OddNumber"}));
}

TEST(HostileRuns, ClosedStandardOutputEndsTheRunInsteadOfKillingIt) {
  TempDir dir;
  const std::string script = dir.File("script.txt");
  std::ofstream(script) << "wait 2\ndump\nwait 1\ndump\n";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);  // the reader is gone before the first line
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, dir.File("stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {MG_BINARY, "--headless", "--seed",  "1",
                                   "--data-dir", dir.File("data"), "--script", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A shell that ignores SIGPIPE would hide the fault: the child gets the default action.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, MG_BINARY, &actions, &attr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Slurp(dir.File("stderr.txt")), "script:2: standard output is closed; the run ends\n");
  // Home had stored its trophies: they are on disk.
  EXPECT_NE(Slurp(dir.File("data/settings.json")).find("trophies_total"), std::string::npos);
}

TEST(HostileRuns, WritesThatFailEndTheScriptWithAnError) {
  TempDir data;
  // Nobody ever opens this pipe for reading: a write that waited for a reader would wait for ever.
  const std::string fifo = data.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string noReader = "cannot write " + fifo + ": it is a pipe that nobody reads\n";
  const std::pair<std::string, std::string> cases[] = {
      {"settings /dev/full\n", "script:1: cannot write /dev/full: No space left on device\n"},
      {"screenshot /dev/full\n",
       "script:1: screenshot failed: cannot write /dev/full: No space left on device\n"},
      {"dump " + fifo + "\n", "script:1: " + noReader},
      {"wait 0.1\nsettings " + fifo + "\n", "script:2: " + noReader},
      {"screenshot " + fifo + "\n", "script:1: screenshot failed: " + noReader},
  };
  for (const auto& [script, message] : cases) {
    auto r = RunGame({"--headless", "--data-dir", data.File("data"), "--start-scene", "DemoScene",
                      "--script", "-"},
                     script, 30);
    EXPECT_EQ(r.exitCode, 2) << script;
    EXPECT_EQ(r.err, message);
  }
}

TEST(HostileRuns, EndlessFirstLineOfTheScriptExitsWithCodeTwo) {
  TempDir dir;
  const std::string tooLong = "script:1: line longer than 65536 bytes\n";
  // A file that never ends, and a pipe that never ends.
  auto file =
      RunGame({"--headless", "--data-dir", dir.File("data"), "--script", "/dev/zero"}, "", 30);
  EXPECT_EQ(file.exitCode, 2);
  EXPECT_EQ(file.err, tooLong);
  auto pipe = RunProcess("/bin/sh",
                         {"-c", "tr '\\0' x < /dev/zero | \"$@\"", "sh", MG_BINARY, "--headless",
                          "--data-dir", dir.File("data"), "--script", "-"},
                         "", 30);
  EXPECT_EQ(pipe.exitCode, 2);
  EXPECT_EQ(pipe.err.substr(0, tooLong.size()), tooLong) << pipe.err;
}

TEST(HostileRuns, LogThatIsNoRegularFileIsLeftAloneAndToldOnce) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    std::string reason;
  };
  const Case cases[] = {
      // Opening a FIFO for writing waits for a reader, before the first frame.
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("data").c_str(), 0700), 0);
    const std::string log = dir.File("data/mindgym.log");
    c.make(log);
    auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--script", "-"},
                     "wait 2\ndump\nquit\n", 30);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "mindgym: cannot use the log '" + log + "': " + c.reason +
                         "; running without a log\n");
    const json dump = json::parse(r.out, nullptr, false);
    EXPECT_TRUE(dump.is_object() && dump.value("scene", "") == "HomeScene") << r.out;
  }
}

TEST(HostileRuns, StandardDescriptorsClosedAtLaunchTakeNoFileOfTheGame) {
  struct Case {
    const char* name;
    const char* redirect;  // closes one descriptor for the game
    std::string script;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      // The dump cannot be written anywhere: the run ends as when its reader goes away.
      {"stdout", ">&-", "wait 1\ndump\nwait 1\ndump\n", 0,
       "script:2: standard output is closed; the run ends\n"},
      // The script's error has nowhere to go, and it goes nowhere else either.
      {"stderr", "2>&-", "wait 1\njump\n", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string script = dir.File("script.txt");
    std::ofstream(script) << c.script;
    auto r = RunProcess("/bin/sh",
                        {"-c", std::string("exec \"$@\" 2>") + dir.File("stderr.txt") + " " +
                                   c.redirect,
                         "sh", MG_BINARY, "--headless", "--data-dir", dir.File("data"),
                         "--script", script},
                        "", 60);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(Slurp(dir.File("stderr.txt")), c.err);
    const std::string log = Slurp(dir.File("data/mindgym.log"));
    EXPECT_EQ(log.find("\"scene\""), std::string::npos) << "a dump went to the log";
    EXPECT_EQ(log.find("script:"), std::string::npos) << "a script message went to the log";
  }
}

TEST(HostileRuns, ServerThatDripsItsHeadersCannotStallHeadlessPlay) {
  using namespace std::chrono_literals;
  // One header byte every half second: each wait for data is short, the answer never ends.
  test::DripServer server("HTTP/1.1 200 OK\r\n", "X-Slow: " + std::string(400, 'a') + "\r\n",
                          500ms);
  TempDir dir;
  auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--remote-config", server.Url(),
                    "--script", "-"},
                   "wait 5\nquit\n", 150);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(server.ClientLeftFirst()) << "the fetch waited for the whole answer";
  EXPECT_NE(Slurp(dir.File("data/mindgym.log"))
                .find("failed: the answer was not complete in time (time limit 10000 ms)"),
            std::string::npos);
}

TEST(HostileRuns, ServerWithAnOverlongStatusLineIsAFailedFetch) {
  test::FloodServer server("HTTP/1.1 200 ", std::string(30000, 'x') + "\r\n\r\n{}", 1);
  TempDir dir;
  auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--remote-config", server.Url(),
                    "--script", "-"},
                   "wait 3\nquit\n", 60);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(Slurp(dir.File("data/mindgym.log")).find("failed: the answer was refused"),
            std::string::npos);
}

TEST(HostileRuns, OneUnreadableRecordLosesNothingElseAndIsToldOnScreenAndStandardError) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.File("data").c_str(), 0700), 0);
  const std::string settings = dir.File("data/settings.json");
  const std::string original =
      R"({"format":1,"ints":{"odd_number_lv_max":5.0,"go_ascending_lv_max":4,)"
      R"("speed_moving_lv_max":2.5},"strings":{}})";
  std::ofstream(settings) << original;
  auto r = RunGame({"--headless", "--seed", "1", "--data-dir", dir.File("data"), "--script", "-"},
                   "wait 2\ndump\nsettings\n", 60);
  EXPECT_EQ(r.exitCode, 0);
  const std::string prefix =
      "mindgym: some saved progress could not be read: 1 entry set aside; the file as it was "
      "is kept as " + settings + ".broken-";
  EXPECT_EQ(r.err.substr(0, prefix.size()), prefix) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  std::istringstream lines(r.out);
  std::string dumpLine, settingsLine;
  std::getline(lines, dumpLine);
  std::getline(lines, settingsLine);
  const json dump = json::parse(dumpLine);
  const json* text = test::FindVisible(dump, "SaveWarningText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(test::TextOf(text), "Some saved progress could not be read: 1 entry set aside");
  const json stored = json::parse(settingsLine);
  EXPECT_EQ(stored.value("odd_number_lv_max", 0), 5);
  EXPECT_EQ(stored.value("go_ascending_lv_max", 0), 4);
  // What was kept replaced the file: the unreadable record is gone from it, the others stay.
  const json onDisk = json::parse(Slurp(settings));
  EXPECT_FALSE(onDisk["ints"].contains("speed_moving_lv_max")) << onDisk.dump();
  EXPECT_EQ(onDisk["ints"].value("go_ascending_lv_max", 0), 4);
  EXPECT_EQ(onDisk["ints"].value("odd_number_lv_max", 0), 5);
  // The file as it was, where the message says.
  const std::size_t kept = r.err.find(settings + ".broken-");
  ASSERT_NE(kept, std::string::npos);
  EXPECT_EQ(Slurp(r.err.substr(kept, r.err.size() - 1 - kept)), original);
}

TEST(HostileRuns, SpecialFilesOnTheCommandLineFailAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--script", dir.path()},  // a folder would run nothing and "succeed"
      {"--headless", "--ads", "/dev/zero"},    // never ends
      {"--headless", "--ads", fifo},           // no writer: would wait for ever
  };
  for (const auto& args : cases) {
    auto r = RunGame(args, "", 30);
    EXPECT_EQ(r.exitCode, 2) << args[2];
    EXPECT_EQ(r.err.rfind("mindgym: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
}  // namespace mg
