// The browser's audio device through SDL_mixer, built for the web with WAV
// support only and linked into the game (the desktop module is SdlAudioDevice.cpp).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>
#include <vector>

#include "DeviceParts.h"
#include "platform/backend/audio/AudioModule.h"

namespace {

constexpr int kRate = 44100;
// Frames per buffer: about 12 ms, short enough that a tap is heard with the touch.
constexpr int kBufferFrames = 512;
// Enough voices for a tick under a right answer under a tap.
constexpr int kVoices = 8;

struct Device {
  std::vector<Mix_Chunk*> chunks;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* mindgym_audio_open(const char* soundsDir,
                                                                const char* const* names,
                                                                std::size_t count, MgAudioLog log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    mg::audio::LogNoDevice(log, SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    mg::audio::LogNoDevice(log, Mix_GetError());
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
    if (!device->chunks[i]) mg::audio::NoteMissing(missing, names[i]);
  }
  mg::audio::LogOpened(log, soundsDir, missing);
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
  mg::audio::StopAudio();
}

}  // extern "C"
