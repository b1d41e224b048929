#include "screens/LevelButton.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "games/GameCatalogue.h"
#include "screens/LockedLevelNote.h"
#include "shell/GameManager.h"

namespace mg {

void LevelButton::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("ButtonProcess", [this] { ButtonProcess(); });
}

void LevelButton::ButtonProcess() {
  if (buttonstate == ButtonState::LOCK) LockedLevelNote::Show(gameObject(), level);
  if (buttonstate == ButtonState::NONE || buttonstate == ButtonState::LOCK) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->Level = level;
  if (const char* scene = FindGame(gm->gamestate).scene) SceneManager::LoadScene(scene);
}

void LevelButton::Fields(FieldVisitor& v) {
  MG_DUMPED(v, buttonstate, std::string(ButtonStateName(buttonstate)));
  MG_FIELD(v, Level_text);
  MG_FIELD(v, CupLock);
  MG_FIELD(v, Lock);
  MG_FIELD(v, Clear);
  MG_FIELD(v, Cup);
  MG_FIELD(v, level);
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
  // Reached only by a value outside the enum, such as a cast integer.
  return "";
}

}  // namespace mg
