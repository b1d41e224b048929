// mindgym_fuzz TARGET [SECONDS [SEED]]: runs one reader of outside input against mutated
// inputs and prints the executions per second. TARGET is settings, ads_config, ads_file or
// script.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FuzzLoop.h"
#include "ads/FireBaseController.h"
#include "platform/ad_sdk/AdsBehaviour.h"
#include "platform/automation/DemoScene.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"

namespace mg::fuzz {
namespace {

namespace fs = std::filesystem;

// --- settings file ---------------------------------------------------------------------------

fs::path ScratchFolder() {
  // Built on the first call and kept, so later calls get the same path. The process id keeps
  // parallel runs apart, and /dev/shm is memory-backed on Linux, which spares the disk a write per
  // input.
  static const fs::path folder = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path f = base / ("mindgym-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

void ReadSettings(std::string_view text) {
  const fs::path file = ScratchFolder() / "settings.json";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  {
    // The inner block ends the store's life before the folder is cleared, so whatever its
    // destructor does to the files comes first.
    SettingsStore store(file);
    // Whatever was read must be usable: looked up, listed and encoded.
    (void)store.GetInt("odd_number_lv_max");
    (void)store.GetString("ADS_CONFIG");
    (void)store.ToJson().dump();
  }
  // A broken file is moved aside; clear the folder for the next input.
  for (const auto& e : fs::directory_iterator(ScratchFolder())) fs::remove(e.path());
}

Target Settings() {
  // The braces fill Target in its order of declaration: name, seeds, tokens, maxLength, run.
  // Reordering the struct's fields would break all four of these functions.
  return {"settings",
          {R"({"format":1,"ints":{"a":1,"odd_number_lv_max":3},"strings":{"ADS_CONFIG":"{}"}})",
           R"({"format":1,"ints":{},"strings":{},"ints_hex":{"ff":2},"strings_hex":{"61":"ff00"}})",
           "{\n  \"format\": 1,\n  \"ints\": {},\n  \"strings\": {\"k\": \"caf\\u00e9\"}\n}\n"},
          {"{", "}", "[", "]", "\"", ":", ",", "\\", "\\u", "\\ud800", "format", "ints", "strings",
           "ints_hex", "strings_hex", "\xff", "\xc3\xa9", "null", "true"},
          256 * 1024,
          ReadSettings};
}

// --- ADS_CONFIG text ----------------------------------------------------------------------

void ReadAdsConfig(std::string_view text) {
  // The controller reads its configuration from PlayerPrefs, so the text has to be stored there
  // before the first getAdPriority call.
  PlayerPrefs::SetString("ADS_CONFIG", std::string(text));
  // One controller can serve all inputs because getAdPriority fetches and parses the stored text
  // anew on each call.
  static FireBaseController controller;
  for (const char* key : {"banner", "fullscreen", "lost_focus", "video"}) {
    // These two exception types are how ParseAdPriority rejects a text, which is normal for
    // mutated input. Another type would leave Run and main uncaught and end the process, so it
    // counts as a finding.
    try {
      (void)ParseAdPriority(controller.getAdPriority(key));
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
  }
}

Target AdsConfig() {
  return {"ads_config",
          {"{   \"banner\": \"0\",   \"fullscreen\": \"0\",   \"video\": \"0\",  \"open_app\": \"0\",   "
           "\"lost_focus\": \"1\" }",
           R"({"banner": -1, "fullscreen": "1", "lost_focus": [0]})", R"(["banner"])"},
          {"{", "}", "[", "]", "\"", ":", ",", "\\", "banner", "fullscreen", "lost_focus", "null",
           "true", " ", "+", "-"},
          256 * 1024,
          ReadAdsConfig};
}

// --- ads behaviour file -------------------------------------------------------------------

void ReadAdsFile(std::string_view text) {
  // A new object per input, so that no value from one text is left over for the next.
  ad_sdk::AdsBehaviour behaviour;
  std::string error;
  (void)ad_sdk::ParseAdsBehaviour(text, &behaviour, &error);
}

Target AdsFile() {
  return {"ads_file",
          {R"({"admob": {"banner": {"fill": true, "delay": 0.5, "fail_first": 0}, "interstitial": {"fill": false}}, "audience": {"interstitial": {"delay": 1.0, "fail_first": 3}}})",
           "{}"},
          {"{", "}", "[", "]", "\"", ":", ",", "admob", "audience", "banner", "interstitial",
           "fill", "delay", "fail_first", "true", "false", "null", "1e308", "-0.0"},
          256 * 1024,
          ReadAdsFile};
}

// --- script lines -------------------------------------------------------------------------

// Frames cost nothing here: the parser is under test, not the game.
class CountingHost : public automation::FrameHost {
 public:
  void RunFrame() override { ++frames; }
  // Time is booked at 60 frames a second: 0.5 s adds 30 to the counter and nothing is drawn.
  void Advance(double seconds) override { frames += std::uint64_t(seconds * 60); }
  bool Screenshot(const fs::path&, std::string* error) override {
    *error = "not here";
    return false;
  }
  bool Running() const override { return true; }
  std::uint64_t frames = 0;
};

// The order of the members matters: driver is built from references to engine and host, so it is
// declared after them and is destroyed before them.
struct ScriptWorld {
  Engine engine;
  CountingHost host;
  automation::ScriptDriver driver{engine, host};
  ScriptWorld() {
    automation::RegisterDemoScene(engine);
    engine.LoadSceneNow("DemoScene");
  }
};

void RunScript(std::string_view text) {
  // Engine and scene are set up once, on the first input. Whatever one script changes in them is
  // still there for the next, so a failure can depend on earlier inputs too.
  static ScriptWorld world;
  // Commands that write a file named by the input write to /dev/null instead, so that the
  // fuzzer never writes over a file of the machine's.
  std::string safe;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string cmd, arg;
    // Splitting at whitespace finds the command behind leading blanks or tabs as well.
    words >> cmd >> arg;
    // The whole line is replaced: "dump a b" becomes "dump /dev/null". A bare "dump" has no
    // argument and passes unchanged.
    if ((cmd == "dump" || cmd == "settings" || cmd == "screenshot") && !arg.empty()) {
      line = cmd + " /dev/null";
    }
    safe += line + "\n";
  }
  std::istringstream in(safe);
  std::ostringstream out, err;
  // The engine outlives the script, so a quit request left by an earlier input has to be cleared
  // before this one runs.
  world.engine.quitRequested = false;
  (void)world.driver.Run(in, out, err);
}

Target Script() {
  return {"script",
          {"wait 0.5\n# a comment\n\ntap DemoButton\ndump\n", "frames 3\ntap 360 640\nback\n",
           "focus lost\nfocus gained\nnetwork offline\nnetwork online\nsettings\nquit\n"},
          {"wait ", "frames ", "tap ", "back", "focus ", "network ", "dump", "settings", "quit",
           "\n", " ", "\t", "\r", "#", "DemoButton", "lost", "gained", "online", "offline", "1e300",
           "-", "."},
          128 * 1024,
          RunScript};
}

}  // namespace
}  // namespace mg::fuzz

int main(int argc, char** argv) {
  using namespace mg::fuzz;
  // The map holds functions, not targets, so only the chosen target's seeds and tokens are built.
  const std::map<std::string, Target (*)()> targets = {
      {"settings", Settings}, {"ads_config", AdsConfig}, {"ads_file", AdsFile}, {"script", Script}};
  if (argc < 2 || targets.count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: mindgym_fuzz settings|ads_config|ads_file|script [SECONDS [SEED]]\n");
    return 2;
  }
  // A text that is not a number gives 0 seconds; Run then executes the seeds and no mutated input.
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
  // The same seed gives the same sequence of random numbers; the time limit decides how far into
  // it a run gets.
  const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  mg::Log::SetEcho(false);  // a reader's log lines for bad input are expected, by the million
  const Target target = targets.at(argv[1])();
  const Figures f = Run(target, seconds, seed);
  // Reached only when no input ended the process, which is why "no crash" is fixed text.
  std::printf("fuzz %s: %llu executions in %.1f s (%.0f/s), seed %llu, no crash\n", target.name,
              (unsigned long long)f.executions, f.seconds, double(f.executions) / f.seconds,
              (unsigned long long)seed);
  return 0;
}
