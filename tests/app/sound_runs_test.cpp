#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameDriver.h"
#include "support/RunProcess.h"
#include "support/window_xvfb.h"

// The sound switch and the audio device, through the built game.
namespace mg {
namespace {

using nlohmann::json;

// Sets (or, with nullopt, removes) environment variables for the games this
// test starts, and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
    for (auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log's lines about sound.
std::vector<std::string> SoundLines(const std::string& dataDir) {
  std::istringstream log(ReadFile(dataDir + "/mindgym.log"));
  std::vector<std::string> out;
  for (std::string line; std::getline(log, line);)
    if (line.find("sound:") != std::string::npos) out.push_back(line);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

uint64_t Played(const json& dump, const std::string& effect) {
  return dump["sound"]["played"][effect].get<uint64_t>();
}

TEST(SoundSwitch, SurvivesARestartAndSilencesEveryEffect) {
  test::TempDir data;
  struct Run {
    const char* name;
    bool onAtStart;
  };
  // Each run finds what the run before it chose, then flips it.
  const Run runs[] = {{"first run: on by default", true},
                      {"second run: still off", false},
                      {"third run: on again", true}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    test::GameDriver game(test::GameStart{1, data.path(), {}});
    game.Send("wait 2");
    json home = game.Dump();
    ASSERT_EQ(home["scene"], "HomeScene");
    const json* button = test::FindVisible(home, "SoundButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(test::SpriteOf(button), r.onAtStart ? "icon_sound_on" : "icon_sound_off");
    EXPECT_EQ((*button)["components"]["Button"]["onClick"], "Button_Sound");
    EXPECT_EQ(home["sound"]["on"], r.onAtStart);

    // A card's tap is heard only while the sound is on.
    const uint64_t taps = Played(home, "tap");
    game.Send("tap Button_Game_10");
    game.Send("wait 0.3");
    json select = game.Dump();
    EXPECT_EQ(Played(select, "tap"), taps + (r.onAtStart ? 1 : 0));
    game.Send("back");
    game.Send("wait 0.3");

    game.Send("tap SoundButton");
    game.Send("wait 0.1");
    json flipped = game.Dump();
    EXPECT_EQ(flipped["sound"]["on"], !r.onAtStart);
    EXPECT_EQ(test::SpriteOf(test::FindVisible(flipped, "SoundButton")),
              r.onAtStart ? "icon_sound_off" : "icon_sound_on");
    EXPECT_EQ(game.Settings()["mindgym_sound"], r.onAtStart ? 0 : 1);
    ASSERT_EQ(game.Quit(), 0) << game.Errors();
  }
}

// Effects that a short headless run asks for: taps on the home screen and the
// level select.
constexpr const char* kTapping =
    "wait 2\ntap Button_Game_10\nwait 0.5\ntap Level_1\nwait 1\nback\nwait 0.5\ndump\nquit\n";

TEST(AudioDevice, HeadlessRunsOpenNone) {
  test::TempDir dir;
  // SDL's disk driver writes whatever a device would play into a file: if the
  // run opened a device at all, the file would be there.
  const std::string sink = dir.File("device.raw");
  ScopedEnv env{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sink}};
  auto r = test::RunGame({"--headless", "--seed", "1", "--data-dir", dir.path(), "--script", "-"},
                         kTapping);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json dump = json::parse(r.out.substr(0, r.out.find('\n')));
  EXPECT_GE(Played(dump, "tap"), 2u) << "the run asked for no sound, so it proves nothing";
  EXPECT_FALSE(std::filesystem::exists(sink)) << "a headless run opened an audio device";
  EXPECT_EQ(SoundLines(dir.path()), std::vector<std::string>{})
      << "headless runs say nothing of sound";
}

TEST(AudioDevice, AWindowPlaysThroughTheDeviceOrSilentlyWithOneLogLine) {
  test::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.ok()) << xvfb.error();
  struct Case {
    const char* name;
    std::optional<std::string> driver;  // nullopt: the machine's own choice
    const char* line;                   // what the one log line says ("": either)
    bool heard;                         // effects reach the disk driver's file
    bool alone = false;                 // the binary runs from a folder without the audio module
  };
  const Case cases[] = {
      {"a device", "disk", "sound: playing through disk", true},
      {"no device", "no-such-audio", "sound: no audio device", false},
      // On a machine without a sound card, as this one may be: one line either way.
      {"the machine's own", std::nullopt, "", false},
      {"no audio module", "disk", "sound: cannot load the audio module", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string sink = dir.File("device.raw");
    ScopedEnv env{{"SDL_AUDIODRIVER", c.driver}, {"SDL_DISKAUDIOFILE", sink}};
    std::ofstream(dir.File("script.txt")) << kTapping;
    std::string binary = MG_BINARY;
    if (c.alone) {
      binary = dir.File("mindgym");
      std::filesystem::copy_file(MG_BINARY, binary);
    }
    auto r = test::RunProcess(binary, {"--window", "270x480", "--seed", "1", "--data-dir",
                                       dir.path(), "--script", dir.File("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The sound library's own complaints stay out of standard error.
    EXPECT_EQ(r.err.find("ALSA"), std::string::npos) << r.err;
    std::vector<std::string> lines = SoundLines(dir.path());
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    if (c.heard) {
      const std::string played = ReadFile(sink);
      EXPECT_NE(played.find_first_not_of('\0'), std::string::npos)
          << "the device got only silence (" << played.size() << " bytes)";
    }
  }
}

// The device opens on the first effect played: a window that plays none, or plays
// with the sound switched off, never opens it nor says anything of sound.
TEST(AudioDevice, AWindowOpensNoneUntilAnEffectIsHeard) {
  test::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.ok()) << xvfb.error();
  struct Case {
    const char* name;
    const char* script;
    const char* scene;  // where the script ends: the taps did reach the game
    bool opened;
  };
  const Case cases[] = {
      {"nothing played", "wait 2\ndump\nquit\n", "HomeScene", false},
      {"the sound switched off first",
       "wait 2\ntap SoundButton\nwait 0.3\ntap Button_Game_10\nwait 0.5\ndump\nquit\n",
       "LevelSelectScene", false},
      {"one tap with the sound on", "wait 2\ntap Button_Game_10\nwait 0.5\ndump\nquit\n",
       "LevelSelectScene", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string sink = dir.File("device.raw");
    ScopedEnv env{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sink}};
    std::ofstream(dir.File("script.txt")) << c.script;
    auto r = test::RunGame({"--window", "270x480", "--seed", "1", "--data-dir", dir.path(),
                            "--script", dir.File("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json dump = json::parse(r.out.substr(0, r.out.find('\n')));
    ASSERT_EQ(dump["scene"], c.scene);
    EXPECT_EQ(std::filesystem::exists(sink), c.opened);
    std::vector<std::string> lines = SoundLines(dir.path());
    EXPECT_EQ(lines.size(), c.opened ? 1u : 0u) << Joined(lines);
  }
}

// What a level of Odd Number sounds like, played through the driver: its
// answers, its end, and the clock's last seconds.
TEST(SoundsOfALevel, AnswersEndsAndTheLastSecondsAreHeard) {
  enum class Play { Win, WrongTap, TimeOut };
  struct Case {
    const char* name;
    Play play;
    uint64_t wrong, win, fail, ticks;  // right: one per target
  };
  const Case cases[] = {
      {"every target tapped", Play::Win, 0, 1, 0, 0},
      {"a filler tapped", Play::WrongTap, 1, 0, 1, 0},
      {"the time runs out", Play::TimeOut, 0, 0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameDriver game(5);
    game.OpenLevel("Button_Game_10", 1);
    json board = game.Dump();
    const auto [targets, filler] = test::ReadOddNumberBoard(board);
    ASSERT_FALSE(targets.empty());
    ASSERT_FALSE(filler.empty());
    if (c.play == Play::Win)
      for (const std::string& t : targets) game.Send("tap " + t);
    if (c.play == Play::WrongTap) game.Send("tap " + filler);
    game.Send(c.play == Play::TimeOut ? "wait 15" : "wait 0.6");
    json end = game.Dump();
    ASSERT_TRUE(test::IsVisible(end, c.play == Play::Win ? "PopupComplete" : "PopupFail"));
    auto heard = [&](const char* effect) { return Played(end, effect) - Played(board, effect); };
    EXPECT_EQ(heard("right"), c.play == Play::Win ? targets.size() : 0u);
    EXPECT_EQ(heard("wrong"), c.wrong);
    EXPECT_EQ(heard("win"), c.win);
    EXPECT_EQ(heard("fail"), c.fail);
    EXPECT_EQ(heard("tick"), c.ticks);
    // Each tap on the board was an answer, and was heard as one.
    EXPECT_EQ(heard("tap"), 0u);
    EXPECT_EQ(game.Quit(), 0);
  }
}

}  // namespace
}  // namespace mg
