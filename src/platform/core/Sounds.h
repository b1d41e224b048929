#pragma once

// The engine's sound effects: games ask for one, the frame's end plays it on the installed output.

#include <array>
#include <cstdint>

#include "platform/core/Engine.h"

namespace mg {

enum class SoundEffect { Tap, Right, Wrong, Win, Fail, Tick };
inline constexpr size_t kSoundEffectCount = 6;

// "tap", "right", "wrong", "win", "fail", "tick": the effect's file name in assets/sounds
// and its name in the scene dump.
const char* SoundEffectName(SoundEffect effect);

// Where effects are heard: an audio device, or nowhere.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(SoundEffect effect) = 0;
};

// The engine's sound service. Effects asked for during a frame play together at
// its end, each at most once; a tap gives way to any other effect of the same
// frame, so a button that is also an answer sounds like the answer. Without an
// output (headless runs, tests) nothing is heard; while switched
// off nothing plays at all.
class Sounds : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Sounds;
  // Asks the current engine for an effect; nothing without an engine.
  static void Play(SoundEffect effect);

  void Request(SoundEffect effect);
  // Not owned; null for silence. The output must outlive its use here.
  void SetOutput(SoundOutput* output) { output_ = output; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // How often each effect has played, whether or not an output heard it.
  uint64_t playedCount(SoundEffect effect) const { return played_[size_t(effect)]; }

  void OnFrameEnd() override;

 private:
  SoundOutput* output_ = nullptr;
  bool enabled_ = true;
  std::array<bool, kSoundEffectCount> asked_{};
  std::array<uint64_t, kSoundEffectCount> played_{};
};

}  // namespace mg
