#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/automation/DemoScene.h"
#include "platform/automation/SceneDump.h"
#include "platform/automation/ScriptDriver.h"
#include "support/Frame.h"

namespace mg::automation {
namespace {

// Steps the engine by the fixed test frame, so scripted time depends on the number of ticks and
// not on a clock.
class VirtualHost : public FrameHost {
 public:
  explicit VirtualHost(Engine& e) : e_(e) {}
  void RunFrame() override { e_.Tick(test::kFrame); }
  void Advance(double s) override {
    // Rounded to the nearest frame, because a product that lands just under a whole number would
    // lose a frame if cut off. 0.5 s gives 30 ticks; zero or a negative time gives none.
    for (long i = 0, n = std::lround(s * 60); i < n; ++i) RunFrame();
  }
  // Fails on purpose; `error` must point at a string, since it is written without a check.
  bool Screenshot(const std::filesystem::path&, std::string* error) override {
    *error = "not here";
    return false;
  }
  bool Running() const override { return !e_.quitRequested; }

 private:
  Engine& e_;
};

struct DriverFixture : ::testing::Test {
  // Host and driver are built from a reference to the engine, so it has to be declared before them
  // and is destroyed after them.
  Engine engine;
  VirtualHost host{engine};
  ScriptDriver driver{engine, host};
  std::ostringstream out, err;

  // Loads without ticking, so a script starts at frame 0.
  void SetUp() override {
    RegisterDemoScene(engine);
    engine.LoadSceneNow("DemoScene");
  }
  // Gives back the driver's code: the tests expect 0 for a finished or ended run and 2 for a bad
  // line.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in, out, err);
  }
  nlohmann::json Object(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
      if (o["name"] == name) return o;
    // With no match the result is a JSON null. Looking up keys in it yields more nulls, so a
    // missing object shows as a failed comparison.
    return nullptr;
  }
};

TEST_F(DriverFixture, TapByNameClicksTheButtonAndTheDumpShowsIt) {
  ASSERT_EQ(Run("wait 0.5\n# a comment\n\ntap DemoButton\ndump\n"), 0) << err.str();
  auto dump = nlohmann::json::parse(out.str());
  EXPECT_EQ(dump["scene"], "DemoScene");
  auto controller = Object(dump, "DemoController");
  EXPECT_EQ(controller["components"]["DemoController"]["clicks"], 1);
  auto label = Object(dump, "ClickLabel");
  EXPECT_EQ(label["components"]["Text"]["text"], "Clicks: 1   Back: 0");
  auto button = Object(dump, "DemoButton");
  EXPECT_EQ(button["components"]["Button"]["onClick"], "Click");
  EXPECT_EQ(button["path"], "Canvas/DemoButton");
  // The button is centred on the canvas: 180 + 360 / 2 = 360, half of 720.
  EXPECT_EQ(button["rect"], nlohmann::json::array({180.0, 230.0, 360.0, 100.0}));
}

// A tap that hits nothing is no script error. The `back` that follows must still be counted, which
// shows that the controller was listening while the clicks stayed at 0.
TEST_F(DriverFixture, TapOnDisabledButtonOrEmptySpaceDoesNothing) {
  ASSERT_EQ(Run("tap DisabledButton\ntap 5 1270\nback\ndump\n"), 0) << err.str();
  auto dump = nlohmann::json::parse(out.str());
  auto state = Object(dump, "DemoController")["components"]["DemoController"];
  EXPECT_EQ(state["clicks"], 0);
  EXPECT_EQ(state["backs"], 1);
}

TEST_F(DriverFixture, GridCellsAreLaidOutLeftToRightThenTopToBottom) {
  ASSERT_EQ(Run("frames 1\ndump\n"), 0);
  auto dump = nlohmann::json::parse(out.str());
  // 4 columns of 120 px with 16 px spacing, centred on x = 360.
  auto r1 = Object(dump, "Cell_1")["rect"];
  auto r2 = Object(dump, "Cell_2")["rect"];
  auto r5 = Object(dump, "Cell_5")["rect"];
  // Four cells and three gaps take 528 px, so the first one starts at 360 - 264 = 96. The next
  // begins 120 + 16 = 136 further on.
  EXPECT_DOUBLE_EQ(r1[0].get<double>(), 360 - (4 * 120 + 3 * 16) / 2.0);
  EXPECT_DOUBLE_EQ(r2[0].get<double>() - r1[0].get<double>(), 136);
  // The fifth cell opens the second row, hence the same x as the first.
  EXPECT_DOUBLE_EQ(r5[0].get<double>(), r1[0].get<double>());
  EXPECT_DOUBLE_EQ(r5[1].get<double>() - r1[1].get<double>(), 116);
}

TEST_F(DriverFixture, BadLinesStopWithTheirLineNumber) {
  struct Case {
    std::string script;
    std::string message;
  };
  // 5001 bytes in all; the message must quote the first 200 and give the full count.
  const std::string longWord = std::string(5000, 'z') + "\x1b";
  // The two upper limits agree: 86400 s at 60 frames a second is 5184000 frames. Blank lines count
  // towards the line number. "\x07" and "bell" are separate literals because a hex escape would
  // also take in the letters b and e. The /dev/full cases need a system that has this device,
  // where writes fail for lack of space.
  const Case cases[] = {
      {"wait 1\njump\n", "script:2: unknown command 'jump'"},
      {"wait soon\n", "script:1: wait needs a number of seconds from 0 to 86400, not 'soon'"},
      {"wait -1\n", "script:1: wait needs a number of seconds from 0 to 86400, not '-1'"},
      {"frames 1.5\n", "script:1: frames needs a whole number from 0 to 5184000, not '1.5'"},
      {"\n\ntap Nowhere\n", "script:3: no visible object named 'Nowhere'"},
      {"focus away\n", "script:1: focus takes 'lost' or 'gained'"},
      {"network maybe\n", "script:1: network takes 'online' or 'offline'"},
      {"quit now\n", "script:1: 'quit' takes 0 arguments"},
      // Times and counts beyond a day of play are refused, not wrapped or run for ever.
      {"wait 1e300\n", "script:1: wait needs a number of seconds from 0 to 86400, not '1e300'"},
      {"wait 1e17\n", "script:1: wait needs a number of seconds from 0 to 86400, not '1e17'"},
      {"wait inf\n", "script:1: wait needs a number of seconds from 0 to 86400, not 'inf'"},
      {"wait nan\n", "script:1: wait needs a number of seconds from 0 to 86400, not 'nan'"},
      {"frames 99999999999\n",
       "script:1: frames needs a whole number from 0 to 5184000, not '99999999999'"},
      {"tap 1e300 5\n", "script:1: no visible object named '1e300 5'"},
      // Bad input is quoted short, with its control bytes escaped.
      {longWord + "\n", "script:1: unknown command '" + std::string(200, 'z') + "... (5001 bytes)'"},
      {std::string("tap \x07") + "bell\n", "script:1: no visible object named '\\x07bell'"},
      {std::string(70000, ' ') + "\n", "script:1: line longer than 65536 bytes"},
      // A write that did not happen is an error, not a silent success.
      {"settings /dev/full\n", "script:1: cannot write /dev/full: No space left on device"},
      {"dump /dev/full\n", "script:1: cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    // One driver serves all the cases, so a refused script must leave it usable for the next.
    err.str("");
    EXPECT_EQ(Run(c.script), 2) << c.script.substr(0, 80);
    EXPECT_EQ(err.str(), c.message + "\n") << c.script.substr(0, 80);
  }
}

// A line that never ends, as /dev/zero or an endless pipe gives: it yields 'a' until `cap`
// bytes have been taken, then ends, so that a reader that waits for the line's end shows
// as having read far more than the limit instead of running for ever.
struct EndlessLine : std::streambuf {
  explicit EndlessLine(std::size_t cap) : cap(cap) {}
  int_type underflow() override {
    if (taken >= cap) return traits_type::eof();
    setg(chunk, chunk, chunk + sizeof chunk);
    taken += sizeof chunk;
    return traits_type::to_int_type(chunk[0]);
  }
  std::size_t cap;
  std::size_t taken = 0;
  char chunk[4096] = {};
};

TEST_F(DriverFixture, EndlessLineIsRefusedOnceItPassesTheLimit) {
  EndlessLine endless(64 * 1024 * 1024);
  std::fill(std::begin(endless.chunk), std::end(endless.chunk), 'a');
  std::istream in(&endless);
  EXPECT_EQ(driver.Run(in, out, err), 2);
  EXPECT_EQ(err.str(), "script:1: line longer than 65536 bytes\n");
  EXPECT_LE(endless.taken, ScriptDriver::kMaxScriptLine + sizeof endless.chunk)
      << "the driver read on to the end of the line";
}

// The tap after `quit` names an object that does not exist and would return 2 if it ran.
TEST_F(DriverFixture, QuitStopsBeforeLaterLinesAndFocusReachesComponents) {
  ASSERT_EQ(Run("focus lost\nfocus gained\nnetwork offline\ndump\nquit\ntap Nowhere\n"), 0);
  auto dump = nlohmann::json::parse(out.str());
  auto state = Object(dump, "DemoController")["components"]["DemoController"];
  EXPECT_EQ(state["focusLost"], 1);
  EXPECT_EQ(state["focusGained"], 1);
  EXPECT_EQ(engine.reachability, NetworkReachability::NotReachable);
  EXPECT_TRUE(driver.endedEarly());
}

// Standard output whose reader has gone: every write fails.
struct ClosedOutput : std::streambuf {
  // A stream may write single characters through overflow or blocks through xsputn, so both have
  // to refuse.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(DriverFixture, ClosedOutputEndsTheRunCleanly) {
  ClosedOutput closed;
  std::ostream gone(&closed);
  std::istringstream in("dump\nwait 1\ndump\n");
  EXPECT_EQ(driver.Run(in, gone, err), 0);
  EXPECT_EQ(err.str(), "script:1: standard output is closed; the run ends\n");
  EXPECT_TRUE(driver.endedEarly());
  // The `wait 1` would have added 60 frames.
  EXPECT_EQ(engine.frameCount(), 0u) << "nothing after the failed write runs";
}

TEST_F(DriverFixture, WaitAdvancesGameTimeInSixtiethsOfASecond) {
  ASSERT_EQ(Run("wait 1.5\ndump\n"), 0);
  auto dump = nlohmann::json::parse(out.str());
  EXPECT_EQ(dump["frame"], 90);
  // The time is a sum of 90 floating-point steps, so it is compared with a margin.
  EXPECT_NEAR(dump["time"].get<double>(), 1.5, 1e-3);
}

}  // namespace
}  // namespace mg::automation
