#include "platform/backend/audio/MixerOutput.h"

#include <string>

#include "platform/core/Log.h"

#if defined(MG_AUDIO_MODULE_INSTALLED) || defined(__EMSCRIPTEN__)
#define MG_HAS_AUDIO 1
#include "platform/backend/audio/AudioModule.h"
#endif
#ifdef MG_AUDIO_MODULE_INSTALLED
#include <dlfcn.h>
#include <unistd.h>

#include <system_error>
#include <vector>
#endif

namespace mg::backend {

#ifdef MG_HAS_AUDIO

namespace {

struct AudioModule {
  MgAudioOpen open = nullptr;
  MgAudioPlay play = nullptr;
  MgAudioClose close = nullptr;
};

#ifdef __EMSCRIPTEN__

bool LoadAudioModule(AudioModule* module, std::string*) {
  *module = {&mindgym_audio_open, &mindgym_audio_play, &mindgym_audio_close};
  return true;
}

#else

// Where the module may be: beside the binary (a build folder), or in the
// library folder of an installation.
std::vector<std::string> AudioModuleCandidates() {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the path of the binary there are no candidates, and the caller reports the module as
  // not installed.
  if (ec) return out;
  out.push_back((exe.parent_path() / kAudioModuleName).string());
  out.push_back((exe.parent_path() / MG_AUDIO_MODULE_INSTALLED).lexically_normal().string());
  return out;
}

// Loaded once and kept for the rest of the run: SDL may still hold its threads.
bool LoadAudioModule(AudioModule* module, std::string* error) {
  std::string failure;
  for (const std::string& path : AudioModuleCandidates()) {
    if (access(path.c_str(), R_OK) != 0) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      failure = dlerror();
      continue;
    }
    module->open = reinterpret_cast<MgAudioOpen>(dlsym(handle, kAudioOpenSymbol));
    module->play = reinterpret_cast<MgAudioPlay>(dlsym(handle, kAudioPlaySymbol));
    module->close = reinterpret_cast<MgAudioClose>(dlsym(handle, kAudioCloseSymbol));
    if (module->open && module->play && module->close) return true;
    *module = {};
    failure = path + " is not the game's audio module";
  }
  *error = failure.empty() ? std::string(kAudioModuleName) + " is not installed" : failure;
  return false;
}

#endif

AudioModule& Module() {
  static AudioModule module;
  return module;
}

void LogFromModule(int error, const char* line) {
  if (error)
    Log::Error(line);
  else
    Log::Info(line);
}

}  // namespace

MixerOutput::~MixerOutput() { Close(); }

bool MixerOutput::Open() {
  if (tried_) return device_ != nullptr;
  tried_ = true;
  std::string error;
  if (!LoadAudioModule(&Module(), &error)) {
    Log::Info("sound: cannot load the audio module (" + error + "); playing silently");
    return false;
  }
  // An effect's place in this array is the number Play passes later, so both must follow the order
  // of SoundEffect. The array and the path string live only for this call.
  const char* names[kSoundEffectCount];
  for (size_t i = 0; i < kSoundEffectCount; ++i) names[i] = SoundEffectName(SoundEffect(i));
  device_ = Module().open((assetsDir_ / "sounds").string().c_str(), names, kSoundEffectCount,
                          &LogFromModule);
  return device_ != nullptr;
}

void MixerOutput::Close() {
  if (!device_) return;
  Module().close(device_);
  // tried_ stays set, so a Play after Close does not open the device again.
  device_ = nullptr;
}

void MixerOutput::Play(SoundEffect effect) {
  if (!tried_) Open();
  if (device_) Module().play(device_, size_t(effect));
}

#else  // no audio module in this build: every effect is silent

MixerOutput::~MixerOutput() = default;

bool MixerOutput::Open() {
  // Here tried_ only keeps the message from being logged twice.
  if (!tried_) Log::Info("sound: this build has no audio; playing silently");
  tried_ = true;
  return false;
}

void MixerOutput::Close() {}

void MixerOutput::Play(SoundEffect) { Open(); }

#endif

}  // namespace mg::backend
