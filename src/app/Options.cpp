#include "app/Options.h"

#include <charconv>
#include <cstring>

#include "platform/core/Calendar.h"
#include "platform/core/SafeText.h"

namespace mg::app {

const char* UsageText() {
  return "usage: mindgym [options]\n"
         "  --headless            no window: virtual clock, drawing into an off-screen surface\n"
         "  --script FILE         run the automation script FILE ('-' reads standard input)\n"
         "  --seed N              seed of the random generator (default: from the clock)\n"
         "  --data-dir DIR        folder of the settings store and the log\n"
         "                        (default: $XDG_DATA_HOME/mindgym, else ~/.local/share/mindgym)\n"
         "  --offline             internet reachability reports \"not reachable\" from the start\n"
         "  --ads FILE            behaviour of the two simulated ad networks\n"
         "  --remote-config URL   source of the remote configuration: http://, https:// or file://\n"
         "  --debug               the development-build flag is on; log lines also go to\n"
         "                        standard error (as with MINDGYM_LOG_STDERR=1)\n"
         "  --start-scene NAME    open this scene instead of the loading screen (tools, tests)\n"
         "  --level N             with --start-scene naming a game's scene: open that game at\n"
         "                        level N as if chosen on its level select\n"
         "  --today YYYY-MM-DD    the local date the run starts on; it moves on at midnight\n"
         "  --window WxH          first size of the window in pixels (default 540x960)\n"
         "  --help, --version\n";
}

std::variant<Options, OptionsError> ParseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= argc || std::strlen(argv[i + 1]) == 0) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--debug") {
      o.debug = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--script") {
      if (!value(o.script)) return OptionsError{"--script needs a file name (or -)"};
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return OptionsError{"--data-dir needs a folder"};
    } else if (arg == "--ads") {
      if (!value(o.adsFile)) return OptionsError{"--ads needs a file name"};
    } else if (arg == "--start-scene") {
      if (!value(o.startScene)) return OptionsError{"--start-scene needs a scene name"};
    } else if (arg == "--level") {
      if (!value(v)) return OptionsError{"--level needs a number"};
      int level = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), level);
      if (ec != std::errc() || end != v.data() + v.size() || level < 1)
        return OptionsError{"--level takes a whole number from 1, not '" + v + "'"};
      o.level = level;
    } else if (arg == "--today") {
      if (!value(v)) return OptionsError{"--today needs a date such as 2027-01-31"};
      if (std::string problem = calendar::DateProblem(v); !problem.empty())
        return OptionsError{"--today: " + problem};
      o.today = calendar::ParseDate(v);
    } else if (arg == "--window") {
      if (!value(v)) return OptionsError{"--window needs a size such as 720x1280"};
      int w = 0, h = 0;
      size_t x = v.find('x');
      const char* mid = v.data() + (x == std::string::npos ? v.size() : x);
      auto [wEnd, wEc] = std::from_chars(v.data(), mid, w);
      auto [hEnd, hEc] = x == std::string::npos
                             ? std::from_chars_result{mid, std::errc::invalid_argument}
                             : std::from_chars(mid + 1, v.data() + v.size(), h);
      if (wEc != std::errc() || hEc != std::errc() || wEnd != mid ||
          hEnd != v.data() + v.size() || w < 1 || h < 1 || w > 16384 || h > 16384)
        return OptionsError{"--window takes WIDTHxHEIGHT in pixels (1 to 16384), not '" + v + "'"};
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (arg == "--remote-config") {
      if (!value(o.remoteConfigUrl)) return OptionsError{"--remote-config needs a URL"};
      const std::string& u = o.remoteConfigUrl;
      if (u.rfind("http://", 0) != 0 && u.rfind("https://", 0) != 0 && u.rfind("file://", 0) != 0)
        return OptionsError{"--remote-config takes an http://, https:// or file:// URL, not '" +
                            ShortenInput(u) + "'"};
    } else if (arg == "--seed") {
      if (!value(v)) return OptionsError{"--seed needs a number"};
      uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || end != v.data() + v.size())
        return OptionsError{"--seed takes a whole number from 0 to 18446744073709551615, not '" +
                            ShortenInput(v) + "'"};
      o.seed = seed;
    } else {
      return OptionsError{"unknown option '" + ShortenInput(arg) + "' (see --help)"};
    }
  }
  if (o.level && o.startScene.empty())
    return OptionsError{"--level needs --start-scene naming a game's scene"};
  return o;
}

}  // namespace mg::app
