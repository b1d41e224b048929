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

}  // namespace mg
