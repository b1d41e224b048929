#pragma once

#include <array>
#include <filesystem>

#include "platform/core/Sounds.h"

struct Mix_Chunk;

namespace mg::backend {

// The effects heard through SDL_mixer on the default audio device. A machine
// without one, or a build without the mixer (the browser's), stays silent.
class MixerOutput : public SoundOutput {
 public:
  MixerOutput() = default;
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Opens the device and loads assetsDir/sounds/NAME.wav for every effect.
  // Logs one line either way; false when nothing can be heard.
  bool Open(const std::filesystem::path& assetsDir);
  void Close();
  bool isOpen() const { return open_; }

  void Play(SoundEffect effect) override;

 private:
  bool open_ = false;
  std::array<Mix_Chunk*, kSoundEffectCount> chunks_{};
};

}  // namespace mg::backend
