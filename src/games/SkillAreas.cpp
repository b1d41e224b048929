#include "games/SkillAreas.h"

namespace mg {

std::string_view SkillAreaName(SkillArea area) {
  switch (area) {
    case SkillArea::Memory: return "Memory";
    case SkillArea::Attention: return "Attention";
    case SkillArea::Speed: return "Speed";
    case SkillArea::Flexibility: return "Flexibility";
    case SkillArea::ProblemSolving: return "Problem solving";
    case SkillArea::None: break;
  }
  return "";
}

SkillArea AreaOf(GameManager::GameState game) {
  using GS = GameManager::GameState;
  switch (game) {
    case GS::MEMORY_POWER:
    case GS::REMEMBER_FACES:
    case GS::WORD_MEMORY_CHALLENGE:
    case GS::GO_ASCENDING:
    case GS::GRID_CHALLENGE: return SkillArea::Memory;
    case GS::QUICK_SEARCH_SKILL:
    case GS::CONCENTRATION:
    case GS::ODD_NUMBER: return SkillArea::Attention;
    case GS::SPEED_MOVING:
    case GS::QUICK_DECISION_SKILL:
    case GS::ODD_ONE_OUT: return SkillArea::Speed;
    case GS::LEFT_VS_RIGHT_BRAIN:
    case GS::FOCUS_SKILL: return SkillArea::Flexibility;
    case GS::MULTITASKING:
    case GS::ANAGRAM: return SkillArea::ProblemSolving;
    default: return SkillArea::None;
  }
}

}  // namespace mg
