#pragma once

// What the audio module (libmindgym_audio.so) exports. SDL's audio and the sound
// stack it brings (pulse, ALSA) are started in that module, so a run maps them only
// once it plays a sound. Plain C: the game looks the functions up by name.

#include <cstddef>

extern "C" {

// Receives the module's one log line; `error` is non-zero for a fault the
// player should see in the log as one.
using MgAudioLog = void (*)(int error, const char* line);

// Opens the default audio device and loads soundsDir/NAME.wav for each of the
// `count` names, the effect's number being its place in `names`. Logs one line
// either way; null when nothing can be heard.
using MgAudioOpen = void* (*)(const char* soundsDir, const char* const* names, std::size_t count,
                              MgAudioLog log);
// Plays effect number `effect` of an open device; an effect that failed to load is silent.
using MgAudioPlay = void (*)(void* device, std::size_t effect);
using MgAudioClose = void (*)(void* device);

#ifdef __EMSCRIPTEN__
// The browser loads no modules: there the module's code is linked into the game.
void* mindgym_audio_open(const char* soundsDir, const char* const* names, std::size_t count,
                         MgAudioLog log);
void mindgym_audio_play(void* device, std::size_t effect);
void mindgym_audio_close(void* device);
#endif
}

namespace mg::backend {

inline constexpr const char* kAudioModuleName = "libmindgym_audio.so";
inline constexpr const char* kAudioOpenSymbol = "mindgym_audio_open";
inline constexpr const char* kAudioPlaySymbol = "mindgym_audio_play";
inline constexpr const char* kAudioCloseSymbol = "mindgym_audio_close";

}  // namespace mg::backend
