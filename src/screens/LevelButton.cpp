#include "screens/LevelButton.h"

#include <nlohmann/json.hpp>

#include "shell/DumpRefs.h"
#include "shell/GameCatalogue.h"
#include "shell/GameManager.h"

namespace mg {

void LevelButton::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("ButtonProcess", [this] { ButtonProcess(); });
}

void LevelButton::ButtonProcess() {
  if (buttonstate == ButtonState::NONE || buttonstate == ButtonState::LOCK) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->Level = level;
  if (const char* scene = FindGame(gm->gamestate).scene) SceneManager::LoadScene(scene);
}

void LevelButton::Remap(const CloneMap& map) {
  Level_text = RemapHandle(Level_text, map);
  CupLock = RemapHandle(CupLock, map);
  Lock = RemapHandle(Lock, map);
  Clear = RemapHandle(Clear, map);
  Cup = RemapHandle(Cup, map);
}

void LevelButton::Dump(nlohmann::json& out) const {
  out["buttonstate"] = std::string(ButtonStateName(buttonstate));
  out["Level_text"] = RefName(Level_text);
  out["CupLock"] = RefName(CupLock);
  out["Lock"] = RefName(Lock);
  out["Clear"] = RefName(Clear);
  out["Cup"] = RefName(Cup);
  out["level"] = level;
}

std::string_view ButtonStateName(LevelButton::ButtonState state) {
  switch (state) {
    case LevelButton::ButtonState::NONE:
      return "NONE";
    case LevelButton::ButtonState::UNOCK:
      return "UNOCK";
    case LevelButton::ButtonState::LOADING:
      return "LOADING";
    case LevelButton::ButtonState::LOCK:
      return "LOCK";
  }
  return "";
}

}  // namespace mg
