// The table of games. A game adds itself by filling in its row with its scene
// name and builder, for example
//
//   {GS::ANAGRAM, "Button_Game_19", 17, "22-Anagram", BuildAnagramScene, 15, 14,
//    C::ANAGRAM_LV_MAX, C::TROPHIES_ANAGRAM, "Anagram", "game_anagram"},
//
// plus the include of the header that declares BuildAnagramScene. Scene
// registration (GameScenes.cpp) and the tests walk this table; nothing else
// needs the scene's name.
#include "games/GameCatalogue.h"

#include <algorithm>
#include <string>

#include "games/anagram/AnagramScene.h"
#include "games/concentration/ConcentrationScene.h"
#include "games/fastest_fingers/FastestFingersScene.h"
#include "games/focus_skill/FocusSkillScene.h"
#include "games/go_ascending/GoAscendingScene.h"
#include "games/grid_challenge/GridChallengeScene.h"
#include "games/left_vs_right_brain/LeftVsRightBrainScene.h"
#include "games/memory_power/MemoryPowerScene.h"
#include "games/multitasking/MultitaskingScene.h"
#include "games/odd_number/OddNumberScene.h"
#include "games/odd_one_out/OddOneOutScene.h"
#include "games/quick_decision/QuickDecisionScene.h"
#include "games/quick_search/QuickSearchScene.h"
#include "games/remember_faces/RememberFacesScene.h"
#include "games/speed_moving/SpeedMovingScene.h"
#include "games/word_memory/WordMemoryScene.h"
#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"

namespace mg {
namespace {

using GS = GameManager::GameState;
using C = GameConsts;

// Scenes that two rows open; the first row builds them.
constexpr const char* kConcentrationScene = "5-Concentration";
// Named by three rows: FOCUS_SKILL builds it, while MEMORY_MATCH and ROTATION_MEMORY leave their
// builder null.
constexpr const char* kFocusSkillScene = "9-FocusSkill";

// A row's position must equal the number of its GameState value, because FindGame uses that number
// as an index; this is why values without a game keep a placeholder row with null pointers and a
// slot of -1. The slots 0 to 18 each appear once, and HomeSlots depends on that. A row that shares
// a scene names it but has a null builder, so the scene is registered once.
constexpr GameInfo kGames[] = {
    {GS::NONE, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr, "", ""},
    {GS::QUICK_SEARCH_SKILL, "Button_Game_1", 0, "1-QuickSearchSkill", BuildQuickSearchScene, 15, 0,
     C::NUMBER_POP_LV_MAX, C::TROPHIES_NUMBER_POP, "Quick Search", "game_quick_search"},
    {GS::LEFT_VS_RIGHT_BRAIN, "Button_Game_2", 1, "2-LeftVsRightBrainScene",
     BuildLeftVsRightBrainScene, 20, 1, C::TRUE_COLOR_LV_MAX, C::TROPHIES_TRUE_COLOR,
     "Left vs Right Brain", "game_left_right_brain"},
    {GS::MEMORY_POWER, "Button_Game_3", 2, "3-MemoryPower", BuildMemoryPowerScene, 15, 2,
     C::MASTER_ICON_LV_MAX, C::TROPHIES_MASTER_ICON, "Memory Power", "game_memory_power"},
    {GS::REMEMBER_FACES, "Button_Game_4", 3, "4-RememberFaces", BuildRememberFacesScene, 20, 3,
     C::MEMORIZE_FACE_LV_MAX, C::TROPHIES_MEMORIES_FACES, "Remember Faces", "game_remember_faces"},
    {GS::CONCENTRATION, "Button_Game_5", 4, kConcentrationScene, BuildConcentrationScene, 20, 4,
     C::CONCENTRATION_LV_MAX, C::TROPHIES_CONCENTRATIONS, "Concentration", "game_concentration"},
    {GS::MATH_SKILL, "Button_Game_6", 5, kConcentrationScene, nullptr, 20, -1, C::TRUE_MATH_LV_MAX,
     C::TROPHIES_TRUE_MATH, "Math Skill", "game_math_skill"},
    {GS::COLOR_VS_BRAIN, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr, "Color vs Brain",
     ""},
    {GS::MULTITASKING, "Button_Game_7", 6, "8-Multitasking", BuildMultitaskingScene, 20, 5,
     C::MULTITASKING_LV_MAX, C::TROPHIES_MULTITASKING, "Multitasking", "game_multitasking"},
    {GS::FOCUS_SKILL, "Button_Game_9", 7, kFocusSkillScene, BuildFocusSkillScene, 20, 6,
     C::NUMBER_TAP_LV_MAX, C::TROPHIES_NUMBER_TAP, "Focus Skill", "game_focus_skill"},
    {GS::ATTENTION_SKILL, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr,
     "Attention Skill", ""},
    {GS::ODD_NUMBER, "Button_Game_10", 8, "11-OddNumber", BuildOddNumberScene, 20, 7,
     C::ODD_NUMBER_LV_MAX, C::TROPHIES_ODD_NUMBER, "Odd Number", "game_odd_number"},
    {GS::MEMORY_MATCH, "Button_Game_11", 9, kFocusSkillScene, nullptr, 15, -1,
     C::MEMORY_MATCH_LV_MAX, C::TROPHIES_MEMORY_MATCH, "Memory Match", "game_memory_match"},
    {GS::QUICK_DECISION_SKILL, "Button_Game_12", 10, "13-QuickDecisionSkill",
     BuildQuickDecisionScene, 20, 8, C::MEMORY_BACK_LV_MAX, C::TROPHIES_MEMORY_BACK,
     "Quick Decision", "game_quick_decision"},
    {GS::GRID_CHALLENGE, "Button_Game_13", 11, "14-GridChallenge", BuildGridChallengeScene, 20, 9,
     C::MEMORY_GRID_LV_MAX, C::TROPHIES_MEMORY_GRID, "Grid Challenge", "game_grid_challenge"},
    {GS::LISTENING_MEMORY, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr,
     "Listening Memory", ""},
    {GS::WORD_MEMORY_CHALLENGE, "Button_Game_14", 12, "16-WordMemoryChallenge",
     BuildWordMemoryScene, 15, 10, C::WORD_MEMORY_LV_MAX, C::TROPHIES_WORD_MEMORY, "Word Memory",
     "game_word_memory"},
    {GS::CONCENTRATION_PLUS, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr,
     "Concentration Plus", ""},
    {GS::ROTATION_MEMORY, "Button_Game_15", 13, kFocusSkillScene, nullptr, 20, -1,
     C::ROTATION_MEMORY_LV_MAX, C::TROPHIES_ROTATION_MEMORY, "Rotation Memory",
     "game_rotation_memory"},
    {GS::GO_ASCENDING, "Button_Game_16", 14, "19-GoAscending", BuildGoAscendingScene, 20, 11,
     C::GO_ASCENDING_LV_MAX, C::TROPHIES_GO_ASCEDING, "Go Ascending", "game_go_ascending"},
    {GS::ODD_ONE_OUT, "Button_Game_17", 15, "20-OddOneOut", BuildOddOneOutScene, 15, 12,
     C::ODD_ONE_OUT_LV_MAX, C::TROPHIES_ODD_ONE_OUT, "Odd One Out", "game_odd_one_out"},
    {GS::SPEED_MOVING, "Button_Game_18", 16, "21-Speedmoving", BuildSpeedMovingScene, 15, 13,
     C::SPEED_MOVING_LV_MAX, C::TROPHIES_SPEED_MOVING, "Speed Moving", "game_speed_moving"},
    {GS::ANAGRAM, "Button_Game_19", 17, "22-Anagram", BuildAnagramScene, 15, 14, C::ANAGRAM_LV_MAX,
     C::TROPHIES_ANAGRAM, "Anagram", "game_anagram"},
    {GS::FASTEST_FINGERS, "Button_Game_20", 18, "23-FastestFingers", BuildFastestFingersScene, 15,
     -1, C::FASTER_FINGERS_LV_MAX, C::TROPHIES_FASTEST_FINGERS, "Fastest Fingers",
     "game_fastest_fingers"},
    {GS::SPEED_WHEEL, nullptr, -1, nullptr, nullptr, 20, -1, nullptr, nullptr, "Speed Wheel", ""},
};

// Stops the build when a row is added or dropped without this count being changed. It counts rows
// only, so their order has to be checked by hand against the enumeration.
static_assert(std::size(kGames) == 25);

}  // namespace

// The span views the constant table itself, so it and pointers to its rows stay valid for the
// whole run.
std::span<const GameInfo> AllGames() { return kGames; }

// Finds the row by direct indexing, without comparing the state stored in it: the value 22 gives
// the row at index 22, ANAGRAM.
const GameInfo& FindGame(GameManager::GameState state) {
  int v = static_cast<int>(state);
  // With 25 rows the last index is 24, so -1 and 25 both fall back to row 0. The caller always
  // gets a real row, but its scene and keys may be null.
  if (v < 0 || v >= int(std::size(kGames))) return kGames[0];
  return kGames[v];
}

const GameInfo* FindGameByScene(std::string_view name) {
  // Rows without a builder are passed over, so "9-FocusSkill" gives FOCUS_SKILL and never
  // MEMORY_MATCH, which only shares the scene. The null test on the scene has to come before the
  // comparison, since a string_view cannot be made from a null pointer.
  for (const GameInfo& g : kGames)
    if (g.build && g.scene && name == g.scene) return &g;
  return nullptr;
}

// Reads and writes through PlayerPrefs, so the settings store must be installed first, as Main
// does. A second call in a row finds nothing left to change.
int ClampStoredRecords() {
  int changed = 0;
  for (const GameInfo& g : kGames) {
    // The null test guards the placeholder rows and must come first. HasKey is needed because
    // GetInt would return the default 0 for an absent record, which looks the same as a stored 0.
    if (!g.recordKey || !PlayerPrefs::HasKey(g.recordKey)) continue;
    const int v = PlayerPrefs::GetInt(g.recordKey, 0);
    // The upper bound is one above the level count. Anagram has 15 levels, so its range is 0 to
    // 16: a stored 40 becomes 16 and a stored -3 becomes 0.
    const int clamped = std::clamp(v, 0, g.levels + 1);
    // A record already in range is neither rewritten nor logged.
    if (clamped == v) continue;
    PlayerPrefs::SetInt(g.recordKey, clamped);
    // The line gives the old value as well, because the store no longer holds it after SetInt.
    Log::Error(std::string("settings: record ") + g.recordKey + " = " + std::to_string(v) +
               " is outside 0.." + std::to_string(g.levels + 1) + "; set to " +
               std::to_string(clamped));
    ++changed;
  }
  return changed;
}

// Turns the table round, from slot to row: FOCUS_SKILL sits at index 9 of the table but has slot
// 7, so it is found at index 7 here.
const std::array<const GameInfo*, 19>& HomeSlots() {
  // Built on the first call and kept; later calls return a reference to the same array.
  static const std::array<const GameInfo*, 19> slots = [] {
    // The braces set every entry to null, so a slot that no row claims would read as null and not
    // as a stray pointer.
    std::array<const GameInfo*, 19> s{};
    // Rows with slot -1 must be skipped, as the cast to size_t would turn -1 into a huge index.
    // The index is not checked against 19, and of two rows with the same slot the later one would
    // win, so slots must stay unique and below 19.
    for (const GameInfo& g : kGames)
      if (g.slot >= 0) s[size_t(g.slot)] = &g;
    return s;
  }();
  return slots;
}

}  // namespace mg
