/*
 * Gathers requests as one flag per effect and turns them into playback in OnFrameEnd.
 */
#include "platform/core/Sounds.h"

namespace mg {
namespace {

// Indexed by the enum's value, so the order must match SoundEffect.
constexpr const char* kNames[kSoundEffectCount] = {"tap", "right", "wrong", "win", "fail", "tick"};

}  // namespace

const char* SoundEffectName(SoundEffect effect) { return kNames[size_t(effect)]; }

void Sounds::Play(SoundEffect effect) {
  if (Engine* e = Engine::CurrentOrNull()) e->System<Sounds>().Request(effect);
}

void Sounds::Request(SoundEffect effect) { asked_[size_t(effect)] = true; }

void Sounds::OnFrameEnd() {
  std::array<bool, kSoundEffectCount> asked = asked_;
  // Cleared before the enabled test, so requests made while switched off are not played later.
  asked_ = {};
  if (!enabled_) return;
  bool other = false;
  for (size_t i = 0; i < kSoundEffectCount; ++i)
    if (asked[i] && SoundEffect(i) != SoundEffect::Tap) other = true;
  if (other) asked[size_t(SoundEffect::Tap)] = false;
  for (size_t i = 0; i < kSoundEffectCount; ++i) {
    if (!asked[i]) continue;
    ++played_[i];
    if (output_) output_->Play(SoundEffect(i));
  }
}

}  // namespace mg
