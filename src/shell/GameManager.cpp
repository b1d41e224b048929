#include "shell/GameManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace mg {

// TimeNumber and LevelUnlock are kept too, so a value that must start afresh has to be set by the
// caller.
void GameManager::ResetStatus() {
  Point = 0;
  TimeRemain = 0;
  TargetNumber = 0;
  TargetRemain = 0;
}

void GameManager::Awake() {
  if (!Instance) {
    // DontDestroyOnLoad moves whole roots; the manager is meant to sit on one.
    DontDestroyOnLoad(&gameObject());
    // Instance is a handle, which reads as unset once its object is gone, so a new manager could
    // then take over.
    Instance = Handle<GameManager>(this);
  } else if (Instance.get() != this) {
    // Removes the whole object, including other components on it.
    Destroy(&gameObject());
  }
}

void GameManager::Fields(FieldVisitor& v) {
  MG_FIELD(v, Point);
  MG_FIELD(v, TimeNumber);
  MG_FIELD(v, TimeRemain);
  MG_FIELD(v, TargetNumber);
  MG_FIELD(v, TargetRemain);
  MG_FIELD(v, Level);
  MG_FIELD(v, Score);
  MG_FIELD(v, LevelUnlock);
  MG_DUMPED(v, LastSceneName,
            LastSceneName ? nlohmann::json(*LastSceneName) : nlohmann::json(nullptr));
  MG_DUMPED(v, gamestate, std::string(GameStateName(gamestate)));
}

std::string_view GameStateName(GameManager::GameState state) {
  switch (state) {
#define MG_GAME(id, value, ...)    \
  case GameManager::GameState::id: \
    return #id;
#define MG_STATE MG_GAME
#include "shell/GameTable.inc"
#undef MG_GAME
#undef MG_STATE
  }
  return "";
}

}  // namespace mg
