#pragma once

// GameManager, the state every scene shares, and the GameState values made from the game table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace mg {

// The state every scene shares: the chosen game, the level being played, its
// score and remaining time, and the scene the loading screen opens next. One
// instance lives for the whole run; later copies remove themselves.
class GameManager : public Component {
  MG_COMPONENT(GameManager)
 public:
  // The values and their names come from the game table.
  enum class GameState : int32_t {
#define MG_GAME(id, value, ...) id = value,
#define MG_STATE(id, value, ...) id = value,
#include "shell/GameTable.inc"
#undef MG_GAME
#undef MG_STATE
  };

  int Point = 0;
  float TimeNumber = 0;
  float TimeRemain = 0;
  int TargetNumber = 0;
  int TargetRemain = 0;
  int Level = 0;
  int Score = 0;
  int LevelUnlock = 0;
  // Empty optional stands for "no scene recorded".
  std::optional<std::string> LastSceneName;
  static inline Handle<GameManager> Instance;
  GameState gamestate = GameState::NONE;

  // Clears the per-level counters; keeps the level, score, chosen game and scene.
  void ResetStatus();

  void Awake() override;
  void Fields(FieldVisitor& v) override;
};

// "ODD_NUMBER" for GameState::ODD_NUMBER; "" for values outside the enumeration.
std::string_view GameStateName(GameManager::GameState state);

}  // namespace mg
