/*
 * Keeps the store as the single source: a change is written first, then read back when applied.
 */
#include "shell/SoundSetting.h"

#include "platform/core/Sounds.h"
#include "platform/settings/PlayerPrefs.h"

namespace mg {

bool SoundOn() { return PlayerPrefs::GetInt(kSoundSettingKey, 1) != 0; }

void SetSoundOn(bool on) {
  PlayerPrefs::SetInt(kSoundSettingKey, on ? 1 : 0);
  // Without an engine the choice is only stored.
  if (Engine* e = Engine::CurrentOrNull()) ApplySoundSetting(*e);
}

void ApplySoundSetting(Engine& engine) { engine.System<Sounds>().SetEnabled(SoundOn()); }

}  // namespace mg
