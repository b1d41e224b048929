// The audio device through SDL's own audio, built as a module of its own (SDL's
// audio drivers map pulse and ALSA; runs that never play a sound should not pay
// for them). The game loads this module on its first effect played with the sound on.
// The effects are short WAV files mixed here: SDL_mixer's Debian build would map
// a dozen more libraries (fluidsynth, modplug, jack, readline...) for formats the
// game never plays, some 3 MiB resident in every run that hears a tap.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeviceParts.h"
#include "platform/audio_module/SoundOutputs.h"
#include "platform/backend/audio/AudioModule.h"

namespace {

constexpr int kRate = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
// Frames per buffer: about 12 ms, short enough that a tap is heard with the touch.
constexpr int kBufferFrames = 512;
// Enough voices for a tick under a right answer under a tap; an effect asked for
// while all of them play is dropped.
constexpr int kVoices = 8;

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL loads, writes a paragraph to standard error when the machine
// has no sound card; the one log line says it instead. The library stays
// loaded, so that SDL finds it with the quiet handler set.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&Quiet);
}

struct Voice {
  const std::vector<Uint8>* samples = nullptr;  // null: free
  size_t at = 0;
};

struct Device {
  SDL_AudioDeviceID id = 0;
  // Each effect in the device's format; empty when it could not be read.
  std::vector<std::vector<Uint8>> effects;
  // Touched by the audio thread: only with the device locked.
  Voice voices[kVoices];
};

// The audio thread asks for the next `len` bytes.
void Mix(void* opened, Uint8* out, int len) {
  auto* device = static_cast<Device*>(opened);
  std::fill(out, out + len, Uint8(0));  // signed 16-bit silence
  for (Voice& v : device->voices) {
    if (!v.samples) continue;
    const size_t n = std::min(size_t(len), v.samples->size() - v.at);
    SDL_MixAudioFormat(out, v.samples->data() + v.at, kFormat, Uint32(n), SDL_MIX_MAXVOLUME);
    v.at += n;
    if (v.at >= v.samples->size()) v = {};
  }
}

// The WAV file at `path` in the device's format; empty when it cannot be read.
std::vector<Uint8> LoadEffect(const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return {};
  std::vector<Uint8> out;
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kFormat,
                                      Uint8(kChannels), kRate);
  if (built == 0) {
    out.assign(data, data + bytes);
  } else if (built > 0 && bytes > 0) {
    // SDL converts in place, in a buffer room enough for the longest stage.
    out.resize(size_t(bytes) * size_t(cvt.len_mult));
    std::copy(data, data + bytes, out.begin());
    cvt.buf = out.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) == 0)
      out.resize(size_t(cvt.len_cvt));
    else
      out.clear();
  }
  SDL_FreeWAV(data);
  // Whole frames only: the mixer steps through them.
  out.resize(out.size() - out.size() % (kChannels * sizeof(Sint16)));
  return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mindgym_audio_open(const char* soundsDir,
                                                                const char* const* names,
                                                                std::size_t count, MgAudioLog log) {
  if (!mg::audio::MayPlaySound()) {
    mg::audio::LogNoDevice(
        log, "no sound card or sound server found; SDL_AUDIODRIVER names a driver to try");
    return nullptr;
  }
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    mg::audio::LogNoDevice(log, SDL_GetError());
    return nullptr;
  }
  auto* device = new Device;
  device->effects.resize(count);
  std::string missing;
  for (std::size_t i = 0; i < count; ++i) {
    device->effects[i] = LoadEffect(std::string(soundsDir) + "/" + names[i] + ".wav");
    if (device->effects[i].empty()) mg::audio::NoteMissing(missing, names[i]);
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = kFormat;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &Mix;
  want.userdata = device;
  // No changes allowed: SDL converts to whatever the hardware takes.
  device->id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device->id == 0) {
    mg::audio::LogNoDevice(log, SDL_GetError());
    delete device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device->id, 0);
  mg::audio::LogOpened(log, soundsDir, missing);
  return device;
}

__attribute__((visibility("default"))) void mindgym_audio_play(void* opened, std::size_t effect) {
  auto* device = static_cast<Device*>(opened);
  if (!device || effect >= device->effects.size() || device->effects[effect].empty()) return;
  SDL_LockAudioDevice(device->id);
  for (Voice& v : device->voices) {
    if (v.samples) continue;
    v = {&device->effects[effect], 0};
    break;
  }
  SDL_UnlockAudioDevice(device->id);
}

__attribute__((visibility("default"))) void mindgym_audio_close(void* opened) {
  auto* device = static_cast<Device*>(opened);
  if (!device) return;
  SDL_CloseAudioDevice(device->id);  // waits for the audio thread
  delete device;
  mg::audio::StopAudio();
}

}  // extern "C"
