#pragma once

// The player's sound switch, kept in the settings store and applied to the engine.

#include "platform/core/Engine.h"

namespace mg {

// The player's sound switch, kept in the settings store: 1 on, 0 off; on when unset.
inline constexpr const char* kSoundSettingKey = "mindgym_sound";

bool SoundOn();
// Stores the choice and applies it to the current engine's sounds.
void SetSoundOn(bool on);
// Applies the stored choice to the engine's sounds (at start-up).
void ApplySoundSetting(Engine& engine);

}  // namespace mg
