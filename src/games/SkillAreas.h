#pragma once

// The skill area a game trains, named in its row of the game table; read by the workout and
// progress screens.

#include <array>
#include <string_view>

namespace mg {

// The skill a game trains (its row of the game table says which), for today's
// workout and the progress screen.
enum class SkillArea { None, Memory, Attention, Speed, Flexibility, ProblemSolving };

// The five areas, in the order the screens list them.
inline constexpr std::array<SkillArea, 5> kSkillAreas = {
    SkillArea::Memory, SkillArea::Attention, SkillArea::Speed, SkillArea::Flexibility,
    SkillArea::ProblemSolving};

// "Memory", "Problem solving"; "" for None.
std::string_view SkillAreaName(SkillArea area);

}  // namespace mg
