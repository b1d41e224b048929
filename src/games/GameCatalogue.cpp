#include "games/GameCatalogue.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"

namespace mg {

// The scene builders the table names, each defined in its game's folder.
#define MG_GAME(id, value, builder, ...) void builder(Scene& scene);
#define MG_STATE(id, value, ...)
#include "shell/GameTable.inc"
#undef MG_GAME
#undef MG_STATE

namespace {

using GS = GameManager::GameState;

constexpr GameInfo kRows[] = {
#define MG_GAME(id, value, builder, ...) \
  {.state = GS::id, .name = #id, .build = builder, __VA_ARGS__},
#define MG_STATE(id, value, ...) {.state = GS::id, .name = #id, __VA_ARGS__},
#include "shell/GameTable.inc"
#undef MG_GAME
#undef MG_STATE
};
constexpr size_t kRowCount = std::size(kRows);

// Home slots and tutorial entries follow the table's order.
constexpr std::array<GameInfo, kRowCount> Numbered() {
  std::array<GameInfo, kRowCount> rows{};
  int slot = 0, tutorial = 0;
  for (size_t i = 0; i < kRowCount; ++i) {
    rows[i] = kRows[i];
    if (rows[i].homeButton) rows[i].slot = slot++;
    if (rows[i].tutorialText) rows[i].tutorial = tutorial++;
  }
  return rows;
}
constexpr std::array<GameInfo, kRowCount> kGames = Numbered();

// FindGame looks a value up by position.
constexpr bool RowsInValueOrder() {
  for (size_t i = 0; i < kRowCount; ++i)
    if (static_cast<size_t>(kGames[i].state) != i) return false;
  return true;
}
static_assert(RowsInValueOrder(), "the game table lists its values 0, 1, 2, ... in order");

// A plain loop: the browser's libc++ has no std::ranges algorithms.
constexpr size_t CountHomeSlots() {
  size_t n = 0;
  for (const GameInfo& g : kGames)
    if (g.homeButton != nullptr) ++n;
  return n;
}
constexpr size_t kHomeSlotCount = CountHomeSlots();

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

std::span<const GameInfo* const> HomeSlots() {
  static const std::array<const GameInfo*, kHomeSlotCount> slots = [] {
    std::array<const GameInfo*, kHomeSlotCount> s{};
    for (const GameInfo& g : kGames)
      if (g.slot >= 0) s[size_t(g.slot)] = &g;
    return s;
  }();
  return slots;
}

namespace {

// One column of the rows with a tutorial, in tutorial order; a row without that column
// shows its title.
std::vector<std::string> TutorialColumn(const char* GameInfo::*column) {
  std::vector<std::string> out;
  for (const GameInfo& g : kGames)
    if (g.tutorial >= 0) out.emplace_back(g.*column ? g.*column : g.title);
  return out;
}

}  // namespace

const std::vector<std::string>& TutorialHeadings() {
  static const std::vector<std::string> headings = TutorialColumn(&GameInfo::tutorialHeading);
  return headings;
}

const std::vector<std::string>& TutorialDescriptions() {
  static const std::vector<std::string> texts = TutorialColumn(&GameInfo::tutorialText);
  return texts;
}

}  // namespace mg
