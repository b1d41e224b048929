#pragma once

// What every audio device of the module shares: the functions it defines, the one log
// line it gives as it opens, and how it lets SDL's audio go.

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

#include "platform/backend/audio/AudioModule.h"

// Declared again here, so that a device defining one with another type does not build.
extern "C" {
void* mindgym_audio_open(const char* soundsDir, const char* const* names, std::size_t count,
                         MgAudioLog log);
void mindgym_audio_play(void* device, std::size_t effect);
void mindgym_audio_close(void* device);
}

namespace mg::audio {

// No device: nothing will be heard.
inline void LogNoDevice(MgAudioLog log, const char* why) {
  log(0, (std::string("sound: no audio device (") + why + "); playing silently").c_str());
}

// Adds `name` to the list of effects that could not be read.
inline void NoteMissing(std::string& missing, const char* name) {
  missing += std::string(missing.empty() ? "" : ", ") + name;
}

// The device is open; `missing` lists the effects that stay silent.
inline void LogOpened(MgAudioLog log, const char* soundsDir, const std::string& missing) {
  const char* driver = SDL_GetCurrentAudioDriver();
  std::string line = std::string("sound: playing through ") + (driver ? driver : "?");
  if (missing.empty())
    log(0, line.c_str());
  else
    log(1, (line + ", but these effects cannot be read from " + soundsDir +
            " and stay silent: " + missing)
               .c_str());
}

// Stops SDL's audio; the last SDL user also lets SDL release what it set up on the side.
inline void StopAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace mg::audio
