#include "app/App.h"

#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "ads/AdsSetup.h"
#include "app/Options.h"
#include "games/GameCatalogue.h"
#include "platform/automation/DemoScene.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/AssetPaths.h"
#include "platform/backend/sdl/WindowBackend.h"
#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Reachability.h"
#include "platform/core/SafeText.h"
#include "platform/core/Sounds.h"
#include "platform/settings/PlayerPrefs.h"
#include "screens/ScreenScenes.h"
#include "shell/SaveWarning.h"
#include "shell/SoundSetting.h"
#include "workout/DailyWorkout.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserMain.h"
#endif

namespace mg::app {
namespace {

namespace fs = std::filesystem;
// Longer than any background job may take (a remote fetch gives up after 10 s).
constexpr std::chrono::seconds kBackgroundWorkLimit{30};
// A won level reaches the disk this long after its record changed, whatever the player does next.
[[maybe_unused]] constexpr std::chrono::milliseconds kAutoFlushDelay{200};

void TellSaveProblem(const std::string& reason) {
  std::cerr << "mindgym: progress cannot be saved: " << EscapeControls(reason) << std::endl;
}

// A descriptor 0, 1 or 2 closed at launch would go to the first file opened (the log would
// receive every dump). Each is taken by /dev/null opened the other way round, so that it stays
// taken and still acts as closed: writes to 1 and 2 and reads from 0 fail as they would.
void ReserveStandardDescriptors() {
#ifndef __EMSCRIPTEN__
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int taken = ::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    // open() gives the lowest free number, which is `fd` since the lower ones are taken.
    if (taken >= 0 && taken != fd) ::close(taken);
  }
#endif
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "mindgym";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "mindgym";
  return fs::current_path() / "mindgym-data";
}

// Headless: virtual time in frames of 1/60 s, drawing only for screenshots.
class HeadlessHost : public automation::FrameHost {
 public:
  explicit HeadlessHost(Engine& e) : engine_(e) {}
  // Background work (the remote configuration fetch) finishes before the next
  // virtual frame, so a scripted run gives the same result on a slow machine.
  void RunFrame() override {
    if (!MainThread().WaitForBackgroundWork(kBackgroundWorkLimit) && !warned_) {
      Log::Error("headless: background work still running after " +
                 std::to_string(kBackgroundWorkLimit.count()) + " s; frames go on");
      warned_ = true;
    }
    engine_.Tick(automation::kScriptFrame);
  }
  void Advance(double seconds) override {
    long frames = std::lround(seconds / automation::kScriptFrame);
    for (long i = 0; i < frames && Running(); ++i) RunFrame();
  }
  bool Screenshot(const fs::path& png, std::string* error) override {
    return backend_.Screenshot(engine_, png, error);
  }
  bool Running() const override { return !engine_.quitRequested; }

 private:
  Engine& engine_;
  backend::HeadlessBackend backend_;
  bool warned_ = false;
};

// A window: real time, paced at the target frame rate.
class WindowHost : public automation::FrameHost {
 public:
  WindowHost(Engine& e, backend::WindowBackend& w) : engine_(e), window_(w), last_(w.Now()) {}
  void RunFrame() override {
    if (!window_.PumpEvents(engine_)) open_ = false;
    double now = window_.Now();
    engine_.Tick(now - last_);
    last_ = now;
    window_.Present(engine_);
    window_.PaceFrame(engine_.targetFrameRate);
  }
  void Advance(double seconds) override {
    double end = window_.Now() + seconds;
    while (Running() && window_.Now() < end) RunFrame();
  }
  bool Screenshot(const fs::path& png, std::string* error) override {
    return window_.Screenshot(png, error);
  }
  bool Running() const override { return open_ && !engine_.quitRequested; }

 private:
  Engine& engine_;
  backend::WindowBackend& window_;
  double last_;
  bool open_ = true;
};

// Returns the exit code; `endedEarly` tells whether the script ended the run.
int RunScript(const Options& o, Engine& engine, automation::FrameHost& host, bool& endedEarly) {
  automation::ScriptDriver driver(engine, host);
  int code = 0;
  if (o.script == "-") {
    code = driver.Run(std::cin, std::cout, std::cerr);
  } else {
    std::ifstream file(o.script);
    code = driver.Run(file, std::cout, std::cerr);
  }
  endedEarly = driver.endedEarly();
  return code;
}

// Pictures (rasters, text, composed art) are large and come and go with the screens.
// glibc serves blocks this large from mappings of their own, so a freed picture goes back
// to the system at once. Left to itself glibc raises that threshold to the largest block
// freed so far, and freed pictures then stay in the heap between live small blocks.
void KeepPicturesOutOfTheHeap() {
#ifdef __GLIBC__
  constexpr int kOwnMappingBytes = 32 << 10;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace

int Main(int argc, char** argv) {
  KeepPicturesOutOfTheHeap();
  ReserveStandardDescriptors();
  // A driver that stops reading our output must not kill the game (and its unsaved progress);
  // the write fails instead, and the script driver ends the run.
  std::signal(SIGPIPE, SIG_IGN);
  auto parsed = ParseOptions(argc, argv);
  if (auto* err = std::get_if<OptionsError>(&parsed)) {
    std::cerr << "mindgym: " << err->message << '\n';
    return 2;
  }
  const Options& o = std::get<Options>(parsed);
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << "mindgym " << MG_VERSION << '\n';
    return 0;
  }
  if (!o.script.empty() && o.script != "-") {
    std::error_code typeEc;
    const bool folder = fs::is_directory(o.script, typeEc);
    if (folder || !std::ifstream(o.script)) {
      std::cerr << "mindgym: cannot read script '" << ShortenInput(o.script) << "'"
                << (folder ? ": it is a folder" : "") << '\n';
      return 2;
    }
  }

  fs::path dataDir = o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    std::cerr << "mindgym: cannot use data folder '" << ShortenInput(dataDir.string()) << "'\n";
    return 2;
  }
  if (std::string why = Log::SetFile(dataDir / "mindgym.log"); !why.empty()) {
    std::cerr << "mindgym: cannot use the log '" << ShortenInput((dataDir / "mindgym.log").string())
              << "': " << why << "; running without a log\n";
  }
  // Standard error carries the command line's and the script's own messages;
  // log lines join them only when asked for.
  const char* echo = std::getenv("MINDGYM_LOG_STDERR");
  Log::SetEcho(o.debug || (echo && std::string(echo) == "1"));

  SettingsStore store(dataDir / "settings.json");
  PlayerPrefs::Install(&store);
  struct Uninstall {
    ~Uninstall() { PlayerPrefs::Install(nullptr); }
  } uninstall;
  store.SetProblemListener(TellSaveProblem);
  if (std::string problem = store.saveProblem(); !problem.empty()) TellSaveProblem(problem);
  if (std::string unread = store.unreadNotice(); !unread.empty()) {
    std::cerr << "mindgym: some saved progress could not be read: " << unread
              << "; the file as it was is kept as " << EscapeControls(store.unreadKeptAs())
              << std::endl;
  }
  ClampStoredRecords();
  // The browser build has no threads; its backend copies the store out after each flush.
  // Elsewhere the flusher starts once the window is up: with a second thread alive, glibc
  // locks every getc, and Xlib reads its large Compose table that way while SDL opens
  // the window. Changes made before then are written by the flusher's first pass.
  [[maybe_unused]] auto startFlusher = [&store] { store.StartAutoFlush(kAutoFlushDelay); };

  Random::Seed(o.seed ? *o.seed
                      : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

  Engine engine;
  engine.isDebugBuild = o.debug;
  engine.reachability = o.offline ? NetworkReachability::NotReachable : ProbeReachability();
  ApplySoundSetting(engine);
  // Progress must never wait for a clean exit: flush whenever the player leaves.
  engine.AddFocusListener([&store](bool hasFocus) {
    if (!hasFocus) store.Flush();
  });

  std::string adsError;
  if (!ConfigureAds(o.adsFile, o.remoteConfigUrl, &adsError)) {
    std::cerr << "mindgym: " << adsError << '\n';
    return 2;
  }

  if (o.today) calendar::SetToday(*o.today);
  workout::InstallDailyWorkout();

  ShowSaveProblems(engine);
  RegisterAllScenes(engine);
  automation::RegisterDemoScene(engine);
  std::string start = o.startScene.empty() ? StartSceneName() : o.startScene;
  if (!engine.HasScene(start)) {
    std::cerr << "mindgym: no scene named '" << start << "'\n";
    return 2;
  }
  if (o.level) {
    std::string error;
    if (!OpenGameAtLevel(engine, start, *o.level, &error)) {
      std::cerr << "mindgym: --level: " << error << '\n';
      return 2;
    }
  } else {
    engine.LoadSceneNow(start);
  }

  int code = 0;
#ifdef __EMSCRIPTEN__
  // The browser runs the frames; this returns only when the canvas cannot open.
  if (!o.headless) return web::RunInBrowser(engine, store);
#endif
  if (o.headless) {
    startFlusher();
    HeadlessHost host(engine);
    bool endedEarly = false;
    if (!o.script.empty()) code = RunScript(o, engine, host, endedEarly);
  } else {
    backend::WindowBackend window;
    std::string error;
    backend::WindowOptions windowOptions;
    windowOptions.width = o.windowWidth;
    windowOptions.height = o.windowHeight;
    if (!window.Open(windowOptions, &error)) {
      std::cerr << "mindgym: cannot open the window: " << error << '\n';
      store.Flush();
      return 1;
    }
    startFlusher();
    // Only a window is heard; headless runs never open an audio device. The device
    // opens on the first effect played, so a window that plays none never loads the
    // sound stack; anything played before the first frame shows is silent.
    backend::MixerOutput sound(backend::AssetsDir());
    window.AfterFirstPresent([&engine, &sound] { engine.System<Sounds>().SetOutput(&sound); });
    struct Detach {
      Engine& engine;
      ~Detach() { engine.System<Sounds>().SetOutput(nullptr); }
    } detach{engine};
    WindowHost host(engine, window);
    bool endedEarly = false;
    if (!o.script.empty()) code = RunScript(o, engine, host, endedEarly);
    // After a script that simply ran out, the window stays for the player.
    if (!endedEarly) {
      while (host.Running()) host.RunFrame();
      if (engine.quitRequested) code = engine.quitCode;
    }
  }
  // A run whose progress did not reach the disk must not look like a success.
  if (!store.Flush() && code == 0) code = 1;
  return code;
}

}  // namespace mg::app
