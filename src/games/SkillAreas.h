#pragma once

#include <array>
#include <string_view>

#include "shell/GameManager.h"

namespace mg {

// The skill a game trains, for today's workout and the progress screen.
enum class SkillArea { None, Memory, Attention, Speed, Flexibility, ProblemSolving };

// The five areas, in the order the screens list them.
inline constexpr std::array<SkillArea, 5> kSkillAreas = {
    SkillArea::Memory, SkillArea::Attention, SkillArea::Speed, SkillArea::Flexibility,
    SkillArea::ProblemSolving};

// "Memory", "Problem solving"; "" for None.
std::string_view SkillAreaName(SkillArea area);
// The area `game` belongs to; None for the games in no area.
SkillArea AreaOf(GameManager::GameState game);

}  // namespace mg
