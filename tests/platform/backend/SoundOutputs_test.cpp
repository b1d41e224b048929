#include "platform/audio_module/SoundOutputs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace mg::audio {
namespace {

// What the machine has, and whether the game starts SDL's audio on it.
TEST(SoundOutputs, SdlAudioStartsOnlyWhereSomethingCanPlay) {
  struct Case {
    const char* name;
    std::set<std::string> paths;
    std::map<std::string, std::string> env;
    bool mayPlay;
  };
  const Case cases[] = {
      {"nothing: a container or a build machine", {}, {}, false},
      {"an empty variable names nothing", {}, {{"SDL_AUDIODRIVER", ""}}, false},
      {"a runtime folder without servers", {}, {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, false},
      {"a sound card", {"/dev/snd"}, {}, true},
      {"an OSS device", {"/dev/dsp"}, {}, true},
      {"a desktop's pulse server",
       {"/run/user/1000/pulse/native"},
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       true},
      {"a desktop's pipewire",
       {"/run/user/7/pipewire-0"},
       {{"XDG_RUNTIME_DIR", "/run/user/7"}},
       true},
      {"a system-wide pulse server", {"/run/pulse/native"}, {}, true},
      {"a pulse server that starts when asked", {"/usr/bin/pulseaudio"}, {}, true},
      {"a remote pulse server", {}, {{"PULSE_SERVER", "tcp:10.0.0.2"}}, true},
      {"a driver asked for by name", {}, {{"SDL_AUDIODRIVER", "disk"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto exists = [&](const std::string& p) { return c.paths.count(p) > 0; };
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(MayPlaySound(exists, env), c.mayPlay);
  }
}

}  // namespace
}  // namespace mg::audio
