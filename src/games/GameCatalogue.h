#pragma once

// The game catalogue: the rows of the game table (shell/GameTable.inc) as GameInfo, and the
// lookups the screens, the scene registry and the tests use. Nothing else lists the games.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/SkillAreas.h"
#include "platform/core/Scene.h"
#include "shell/GameManager.h"

namespace mg {

// Everything known about one GameState value. The table fills the fields in this order (a
// designated initialiser must follow it); what a row leaves out keeps the default here.
struct GameInfo {
  GameManager::GameState state = GameManager::GameState::NONE;
  // The identifier as logs and dumps show it ("ODD_NUMBER").
  const char* name = "";
  // Builds the row's scene; null when the row opens another row's scene or none.
  void (*build)(Scene&) = nullptr;
  // Home-screen handler that selects it ("Button_Game_10"), or null: no home button.
  const char* homeButton = nullptr;
  // Scene a level button opens, or null.
  const char* scene = nullptr;
  int levels = 20;
  // Highest-level record and trophy keys, or null.
  const char* recordKey = nullptr;
  const char* trophyKey = nullptr;
  // What the player reads on the home button, and its icon sprite.
  const char* title = "";
  const char* icon = "";
  // What the level-select screen shows; null: no tutorial (and no record made there).
  const char* tutorialHeading = nullptr;
  const char* tutorialText = nullptr;
  // The skill it trains, for today's workout and the progress screen; None: in no workout.
  SkillArea area = SkillArea::None;

  // Numbered by the catalogue from the table's order, never written in a row.
  // Trophy slot on the home screen (order of the home buttons), or -1.
  int slot = -1;
  // Entry of the level-select screen's tutorial texts, or -1.
  int tutorial = -1;
};

// Every GameState value, in the order of the enumeration.
std::span<const GameInfo> AllGames();
// The entry of `state`; the NONE entry for values outside the enumeration.
const GameInfo& FindGame(GameManager::GameState state);
// The entry whose row builds the scene `name`, or null.
const GameInfo* FindGameByScene(std::string_view name);
// The games with a home button, in slot order (slot k at index k).
std::span<const GameInfo* const> HomeSlots();
// The level-select screen's tutorial headings and texts, entry k for the row whose `tutorial`
// is k.
const std::vector<std::string>& TutorialHeadings();
const std::vector<std::string>& TutorialDescriptions();

// Brings every stored record into the range a game can reach, 0 to its level count + 1, with a
// log line for each one changed (a hand-edited or damaged settings file); absent records stay
// absent. Returns how many were changed.
int ClampStoredRecords();

}  // namespace mg
