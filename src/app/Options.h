#pragma once

// The command line as options, and its parser with the usage text; App reads it once at start.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace mg::app {

struct Options {
  bool headless = false;
  std::string script;  // empty: none; "-": standard input
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the default folder
  bool offline = false;
  std::string adsFile;
  std::string remoteConfigUrl;
  bool debug = false;
  std::string startScene;  // empty: the game's start scene
  // With a game's start scene: opened at this level as from its level select.
  std::optional<int> level;
  // The local date the run starts on (a day number of platform/core/Calendar.h).
  std::optional<int> today;
  int windowWidth = 540, windowHeight = 960;
  bool help = false;
  bool version = false;
};

struct OptionsError {
  std::string message;
};

// Parses the command line; an unknown option or a bad value gives an error.
std::variant<Options, OptionsError> ParseOptions(int argc, const char* const* argv);

const char* UsageText();

}  // namespace mg::app
