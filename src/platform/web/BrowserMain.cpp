// The browser's frame loop, storage and driver hook. Built only for the web.
#ifdef __EMSCRIPTEN__

#include "platform/web/BrowserMain.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/automation/ScriptDriver.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/sdl/AssetPaths.h"
#include "platform/backend/sdl/WindowBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Reachability.h"
#include "platform/core/Sounds.h"

namespace mg::web {
namespace {

// A change reaches the browser's storage this long after it was made (one write for a burst of
// changes), so that a tab that crashes or is killed keeps the wins of its last seconds.
constexpr double kFlushDelay = 0.2;
constexpr const char* kShotFile = "/tmp/mindgym-screenshot.png";

// The browser keeps files only in memory: after every flush the settings file is
// copied into localStorage, synchronously, so that closing the tab right after
// cannot lose it. pre.js puts it back before main starts.
EM_JS(void, KeepFileInBrowser, (const char* path), {
  var name = UTF8ToString(path);
  try {
    var bytes = FS.readFile(name);
    var text = "";
    for (var i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    localStorage.setItem("mindgym:" + name, text);
  } catch (e) {
    console.error("mindgym: cannot keep " + name + " in the browser: " + e);
  }
});

EM_JS(void, InstallHook, (), {
  window.mindgym = window.mindgym || {};
  // Runs one automation script line; returns what the desktop driver prints for it
  // (the JSON line of a dump; a screenshot as a PNG data URL). A bad line throws.
  window.mindgym.command = function(line) {
    var out = Module.ccall("mg_web_command", "string", ["string"], [String(line)]);
    if (Module._mg_web_command_failed()) throw new Error(out);
    return out;
  };
  window.mindgym.ready = true;
  if (window.mindgym.onready) window.mindgym.onready();
});

EM_JS(void, WatchPage, (), {
  var tell = function() { Module._mg_web_online(navigator.onLine ? 1 : 0); };
  window.addEventListener("online", tell);
  window.addEventListener("offline", tell);
  // Hidden covers a tab put aside and most closings; pagehide the rest (reloads too).
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") Module._mg_web_hidden();
  });
  window.addEventListener("pagehide", function() { Module._mg_web_hidden(); });
});

// Browsers start audio only after the player has touched the page. Each touch,
// click or key tells the game, and wakes the audio if the browser held it back:
// a device opened on a touch's start is let play only at its end.
EM_JS(void, WatchTaps, (), {
  var tapped = function() {
    Module._mg_web_tapped();
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  };
  var kinds = ["touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "keydown"];
  kinds.forEach(function(kind) { document.addEventListener(kind, tapped, true); });
});

// For measurements: when the first frame was shown, and how many have been.
EM_JS(void, NoteFrame, (int count), {
  if (count === 1) window.mindgym.firstFrameMs = performance.now();
  window.mindgym.frames = count;
});

std::string Base64(const std::string& bytes) {
  static const char* const kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 2]));
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// Frames in the tab: real time from the browser's loop; script commands let
// their game time pass at once in frames of 1/60 s, as a headless run does.
class BrowserHost : public automation::FrameHost {
 public:
  BrowserHost(Engine& e, backend::WindowBackend& w, SettingsStore& s)
      : engine_(e), window_(w), store_(s), last_(w.Now()) {}

  void LoopFrame() {
    window_.PumpEvents(engine_);
    double now = window_.Now();
    engine_.Tick(now - last_);
    last_ = now;
    window_.Present(engine_);
    FlushSoon(now);
    KeepSettings();
    NoteFrame(++frames_);
  }
  void RunFrame() override {
    engine_.Tick(automation::kScriptFrame);
    window_.Present(engine_);
  }
  void Advance(double seconds) override {
    long frames = long(seconds / automation::kScriptFrame + 0.5);
    for (long i = 0; i < frames && Running(); ++i) engine_.Tick(automation::kScriptFrame);
    window_.Present(engine_);
  }
  bool Screenshot(const std::filesystem::path& png, std::string* error) override {
    return window_.Screenshot(engine_, png, error);
  }
  bool Running() const override { return !engine_.quitRequested; }

  // After a command the real-time loop goes on from now, not from before it.
  void Resync() {
    last_ = window_.Now();
    KeepSettings();
  }
  void Hidden() {
    store_.Flush();
    KeepSettings();
  }
  void FlushSoon(double now) {
    if (!store_.dirty()) {
      dirtySince_ = -1;
    } else if (dirtySince_ < 0) {
      dirtySince_ = now;
    } else if (now - dirtySince_ >= kFlushDelay) {
      store_.Flush();  // a failure is shown and told by the store; the next change tries again
      dirtySince_ = -1;
    }
  }
  // Copies the settings file to the browser whenever a flush has replaced it.
  void KeepSettings() {
    struct stat st {};
    const std::string path = store_.file().string();
    if (path.empty() || stat(path.c_str(), &st) != 0) return;
    Identity now{st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (now == kept_) return;
    KeepFileInBrowser(path.c_str());
    kept_ = now;
  }

  Engine& engine() { return engine_; }

 private:
  struct Identity {
    ino_t ino = 0;
    off_t size = -1;
    long sec = 0, nsec = 0;
    bool operator==(const Identity&) const = default;
  };
  Engine& engine_;
  backend::WindowBackend& window_;
  SettingsStore& store_;
  double last_;
  Identity kept_;
  double dirtySince_ = -1;  // when the store was first seen with unsaved changes
  int frames_ = 0;
};

// The effects through the browser's audio, once the player has tapped: a device
// opened earlier would stay mute. Until then effects are silent (and counted).
class BrowserSound : public SoundOutput {
 public:
  void Tapped() { tapped_ = true; }
  void Play(SoundEffect effect) override {
    if (tapped_) {
      mixer_.Play(effect);
    } else if (!told_) {
      told_ = true;
      Log::Info("sound: silent until the first tap, as browsers require");
    }
  }

 private:
  backend::MixerOutput mixer_{backend::AssetsDir()};
  bool tapped_ = false;
  bool told_ = false;
};

BrowserHost* g_host = nullptr;
BrowserSound* g_sound = nullptr;
automation::ScriptDriver* g_driver = nullptr;
bool g_failed = false;
std::string g_reply;

void Loop(void*) { g_host->LoopFrame(); }

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int RunInBrowser(Engine& engine, SettingsStore& store) {
  // Heap objects: the browser's loop outlives this call's frame.
  auto* window = new backend::WindowBackend;
  std::string error;
  // The canvas takes its size from the page's style and follows the tab.
  if (!window->Open({}, &error)) {
    Log::Error("cannot open the canvas: " + error);
    delete window;
    return 1;
  }
  g_host = new BrowserHost(engine, *window, store);
  g_driver = new automation::ScriptDriver(engine, *g_host);
  g_sound = new BrowserSound;
  // As on the desktop, effects are heard from the first frame shown on.
  window->AfterFirstPresent([&engine] { engine.System<Sounds>().SetOutput(g_sound); });
  InstallHook();
  WatchPage();
  WatchTaps();
  Log::Info("browser: renderer " + window->rendererName());
  emscripten_set_main_loop_arg(Loop, nullptr, 0, 1);
  return 0;  // not reached: the loop above leaves main for the browser
}

}  // namespace mg::web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mg_web_command(const char* line) {
  using mg::automation::ScriptDriver;
  mg::web::g_failed = false;
  mg::web::g_reply.clear();
  if (!mg::web::g_driver) {
    mg::web::g_failed = true;
    mg::web::g_reply = "the game is not running";
    return mg::web::g_reply.c_str();
  }
  std::string text = line;
  std::istringstream words(text);
  std::string cmd, file;
  words >> cmd >> file;
  // A screenshot comes back as a data URL; its file, if named, is in browser memory.
  const bool shot = cmd == "screenshot";
  if (shot) text = "screenshot " + (file.empty() ? std::string(mg::web::kShotFile) : file);
  std::ostringstream out;
  std::string error;
  ScriptDriver::Outcome outcome = mg::web::g_driver->Execute(text, out, error);
  mg::web::g_host->Resync();
  if (outcome == ScriptDriver::Outcome::Error) {
    mg::web::g_failed = true;
    mg::web::g_reply = "script:1: " + error;
    return mg::web::g_reply.c_str();
  }
  if (shot) {
    mg::web::g_reply = "data:image/png;base64," +
                       mg::web::Base64(mg::web::ReadFile(
                           file.empty() ? mg::web::kShotFile : file.c_str()));
  } else {
    mg::web::g_reply = out.str();
    while (!mg::web::g_reply.empty() && mg::web::g_reply.back() == '\n') mg::web::g_reply.pop_back();
  }
  return mg::web::g_reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int mg_web_command_failed() { return mg::web::g_failed ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void mg_web_hidden() {
  if (mg::web::g_host) mg::web::g_host->Hidden();
}

EMSCRIPTEN_KEEPALIVE void mg_web_tapped() {
  if (mg::web::g_sound) mg::web::g_sound->Tapped();
}

EMSCRIPTEN_KEEPALIVE void mg_web_online(int online) {
  if (!mg::web::g_host) return;
  mg::web::g_host->engine().reachability =
      online ? mg::NetworkReachability::ReachableViaLocalAreaNetwork
             : mg::NetworkReachability::NotReachable;
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
