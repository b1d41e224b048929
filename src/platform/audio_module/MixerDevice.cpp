// The audio device through SDL_mixer, built as a module of its own: SDL_mixer's
// Debian build maps a dozen and a half libraries at start-up, which every run
// would pay for, also those that never play a sound. The game loads this
// module on its first effect played with the sound on.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/backend/audio/AudioModule.h"

namespace {

constexpr int kRate = 44100;
// Frames per buffer: about 12 ms, short enough that a tap is heard with the touch.
constexpr int kBufferFrames = 512;
// Enough voices for a tick under a right answer under a tap.
constexpr int kVoices = 8;

#ifndef __EMSCRIPTEN__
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
#else
void QuietAlsa() {}  // a browser has no ALSA
#endif

struct Device {
  std::vector<Mix_Chunk*> chunks;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mindgym_audio_open(const char* soundsDir,
                                                                const char* const* names,
                                                                std::size_t count, MgAudioLog log) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(0,
        (std::string("sound: no audio device (") + SDL_GetError() + "); playing silently").c_str());
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log(0,
        (std::string("sound: no audio device (") + Mix_GetError() + "); playing silently").c_str());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kVoices);
  auto* device = new Device;
  device->chunks.assign(count, nullptr);
  std::string missing;
  for (std::size_t i = 0; i < count; ++i) {
    std::string file = std::string(soundsDir) + "/" + names[i] + ".wav";
    device->chunks[i] = Mix_LoadWAV(file.c_str());
    if (!device->chunks[i]) missing += std::string(missing.empty() ? "" : ", ") + names[i];
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string line = std::string("sound: playing through ") + (driver ? driver : "?");
  if (missing.empty())
    log(0, line.c_str());
  else
    log(1, (line + ", but these effects cannot be read from " + soundsDir +
            " and stay silent: " + missing)
               .c_str());
  return device;
}

__attribute__((visibility("default"))) void mindgym_audio_play(void* opened, std::size_t effect) {
  auto* device = static_cast<Device*>(opened);
  if (!device || effect >= device->chunks.size()) return;
  if (Mix_Chunk* c = device->chunks[effect]) Mix_PlayChannel(-1, c, 0);
}

__attribute__((visibility("default"))) void mindgym_audio_close(void* opened) {
  auto* device = static_cast<Device*>(opened);
  if (!device) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : device->chunks)
    if (c) Mix_FreeChunk(c);
  delete device;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The last SDL user also lets SDL release what it set up on the side.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // extern "C"

// The game calls these through the types of AudioModule.h.
static_assert(std::is_same_v<decltype(&mindgym_audio_open), MgAudioOpen>);
static_assert(std::is_same_v<decltype(&mindgym_audio_play), MgAudioPlay>);
static_assert(std::is_same_v<decltype(&mindgym_audio_close), MgAudioClose>);
