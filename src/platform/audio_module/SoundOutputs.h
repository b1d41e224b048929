#pragma once

// Whether a machine has anything to play sound through, told before SDL's audio is started:
// started on a machine with no sound card and no sound server, it sets up pulse and ALSA
// (a megabyte and more of libraries and their configuration) only to find no device.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace mg::audio {

// `exists` tells whether a path is there; `env` reads a variable of the environment (null
// when unset). A driver named in SDL_AUDIODRIVER is always tried.
inline bool MayPlaySound(const std::function<bool(const std::string&)>& exists,
                         const std::function<const char*(const char*)>& env) {
  for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "AUDIODEV"}) {
    const char* v = env(name);
    if (v && *v) return true;
  }
  // Sound cards (ALSA, OSS), system-wide servers, and servers that start when asked.
  for (const char* path : {"/dev/snd", "/dev/dsp", "/dev/audio", "/run/pulse/native",
                           "/var/run/pulse/native", "/usr/bin/pulseaudio", "/usr/bin/pipewire"})
    if (exists(path)) return true;
  // A desktop session's own servers.
  if (const char* run = env("XDG_RUNTIME_DIR"); run && *run)
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      if (exists(std::string(run) + socket)) return true;
  return false;
}

inline bool MayPlaySound() {
  return MayPlaySound(
      [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
      },
      [](const char* name) { return std::getenv(name); });
}

}  // namespace mg::audio
