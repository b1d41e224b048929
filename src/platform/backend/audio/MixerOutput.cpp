#include "platform/backend/audio/MixerOutput.h"

#include <string>

#include "platform/core/Log.h"

#ifdef MG_HAVE_MIXER
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif
#endif

namespace mg::backend {

#ifdef MG_HAVE_MIXER

namespace {

constexpr int kRate = 44100;
// Frames per buffer: about 12 ms, short enough that a tap is heard with the touch.
constexpr int kBufferFrames = 512;
// Enough voices for a tick under a right answer under a tap.
constexpr int kVoices = 8;

#if defined(__linux__)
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
void QuietAlsa() {}
#endif

}  // namespace

MixerOutput::~MixerOutput() { Close(); }

bool MixerOutput::Open(const std::filesystem::path& assetsDir) {
  Close();
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
    return false;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    Log::Info(std::string("sound: no audio device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kVoices);
  std::string missing;
  for (size_t i = 0; i < kSoundEffectCount; ++i) {
    const char* name = SoundEffectName(SoundEffect(i));
    std::filesystem::path file = assetsDir / "sounds" / (std::string(name) + ".wav");
    chunks_[i] = Mix_LoadWAV(file.string().c_str());
    if (!chunks_[i]) missing += std::string(missing.empty() ? "" : ", ") + name;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (missing.empty())
    Log::Info(std::string("sound: playing through ") + (driver ? driver : "?"));
  else
    Log::Error(std::string("sound: playing through ") + (driver ? driver : "?") +
               ", but these effects cannot be read from " + (assetsDir / "sounds").string() +
               " and stay silent: " + missing);
  return true;
}

void MixerOutput::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& c : chunks_) {
    if (c) Mix_FreeChunk(c);
    c = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The last SDL user also lets SDL release what it set up on the side.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  open_ = false;
}

void MixerOutput::Play(SoundEffect effect) {
  if (!open_) return;
  if (Mix_Chunk* c = chunks_[size_t(effect)]) Mix_PlayChannel(-1, c, 0);
}

#else  // no mixer in this build: every effect is silent

MixerOutput::~MixerOutput() = default;

bool MixerOutput::Open(const std::filesystem::path&) {
  Log::Info("sound: this build has no audio; playing silently");
  return false;
}

void MixerOutput::Close() { chunks_.fill(nullptr); }

void MixerOutput::Play(SoundEffect) {}

#endif

}  // namespace mg::backend
