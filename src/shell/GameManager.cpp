/*
 * Keeps one shared state object alive across scene changes and gives it readable output for the
 * scene dump. The first manager to wake claims Instance and is carried over between scenes; a
 * later one finds the claim taken and destroys its own object. Scenes then read and write the
 * public fields directly, so values persist until someone changes or resets them.
 */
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
  v("Point", Point);
  v("TimeNumber", TimeNumber);
  v("TimeRemain", TimeRemain);
  v("TargetNumber", TargetNumber);
  v("TargetRemain", TargetRemain);
  v("Level", Level);
  v("Score", Score);
  v("LevelUnlock", LevelUnlock);
  // An unset scene is dumped as null, which keeps it distinct from an empty name.
  v.Dumped("LastSceneName", LastSceneName ? nlohmann::json(*LastSceneName) : nlohmann::json(nullptr));
  v.Dumped("gamestate", std::string(GameStateName(gamestate)));
}

std::string_view GameStateName(GameManager::GameState state) {
  using GS = GameManager::GameState;
  // There is no default case, so compilers can warn when a new state lacks a name; a number cast
  // from outside the enumeration falls through to the final return.
  switch (state) {
    case GS::NONE:
      return "NONE";
    case GS::QUICK_SEARCH_SKILL:
      return "QUICK_SEARCH_SKILL";
    case GS::LEFT_VS_RIGHT_BRAIN:
      return "LEFT_VS_RIGHT_BRAIN";
    case GS::MEMORY_POWER:
      return "MEMORY_POWER";
    case GS::REMEMBER_FACES:
      return "REMEMBER_FACES";
    case GS::CONCENTRATION:
      return "CONCENTRATION";
    case GS::MATH_SKILL:
      return "MATH_SKILL";
    case GS::COLOR_VS_BRAIN:
      return "COLOR_VS_BRAIN";
    case GS::MULTITASKING:
      return "MULTITASKING";
    case GS::FOCUS_SKILL:
      return "FOCUS_SKILL";
    case GS::ATTENTION_SKILL:
      return "ATTENTION_SKILL";
    case GS::ODD_NUMBER:
      return "ODD_NUMBER";
    case GS::MEMORY_MATCH:
      return "MEMORY_MATCH";
    case GS::QUICK_DECISION_SKILL:
      return "QUICK_DECISION_SKILL";
    case GS::GRID_CHALLENGE:
      return "GRID_CHALLENGE";
    case GS::LISTENING_MEMORY:
      return "LISTENING_MEMORY";
    case GS::WORD_MEMORY_CHALLENGE:
      return "WORD_MEMORY_CHALLENGE";
    case GS::CONCENTRATION_PLUS:
      return "CONCENTRATION_PLUS";
    case GS::ROTATION_MEMORY:
      return "ROTATION_MEMORY";
    case GS::GO_ASCENDING:
      return "GO_ASCENDING";
    case GS::ODD_ONE_OUT:
      return "ODD_ONE_OUT";
    case GS::SPEED_MOVING:
      return "SPEED_MOVING";
    case GS::ANAGRAM:
      return "ANAGRAM";
    case GS::FASTEST_FINGERS:
      return "FASTEST_FINGERS";
    case GS::SPEED_WHEEL:
      return "SPEED_WHEEL";
  }
  return "";
}

}  // namespace mg
