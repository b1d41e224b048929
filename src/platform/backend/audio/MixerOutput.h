#pragma once

// Plays the engine's sound effects on the default audio device; App installs it for windowed runs.

#include <filesystem>

#include "platform/core/Sounds.h"

namespace mg::backend {

// The effects heard on the default audio device, through the audio module
// (SDL_mixer; in the browser linked in, as it loads no modules). The device
// opens on the first effect played, so a run that plays none never loads the
// sound stack. A machine without a device or a missing module stays silent.
class MixerOutput : public SoundOutput {
 public:
  // Effects are read from assetsDir/sounds when the device opens.
  explicit MixerOutput(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Opens the device now unless it was tried already. Logs one line either
  // way; false when nothing can be heard.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != nullptr; }

  void Play(SoundEffect effect) override;

 private:
  std::filesystem::path assetsDir_;
  bool tried_ = false;
  void* device_ = nullptr;
};

}  // namespace mg::backend
