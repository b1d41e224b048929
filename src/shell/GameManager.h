#pragma once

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
  enum class GameState : int32_t {
    NONE = 0,
    QUICK_SEARCH_SKILL = 1,
    LEFT_VS_RIGHT_BRAIN = 2,
    MEMORY_POWER = 3,
    REMEMBER_FACES = 4,
    CONCENTRATION = 5,
    MATH_SKILL = 6,
    COLOR_VS_BRAIN = 7,
    MULTITASKING = 8,
    FOCUS_SKILL = 9,
    ATTENTION_SKILL = 10,
    ODD_NUMBER = 11,
    MEMORY_MATCH = 12,
    QUICK_DECISION_SKILL = 13,
    GRID_CHALLENGE = 14,
    LISTENING_MEMORY = 15,
    WORD_MEMORY_CHALLENGE = 16,
    CONCENTRATION_PLUS = 17,
    ROTATION_MEMORY = 18,
    GO_ASCENDING = 19,
    ODD_ONE_OUT = 20,
    SPEED_MOVING = 21,
    ANAGRAM = 22,
    FASTEST_FINGERS = 23,
    SPEED_WHEEL = 24,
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
