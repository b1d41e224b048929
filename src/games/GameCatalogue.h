#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/core/Scene.h"
#include "shell/GameManager.h"

namespace mg {

// Everything known about one GameState value: its home button, the scene a
// level button opens and how to build it, how many levels it has and where
// its progress lives. Scene registration, the screens and the tests all read
// this one table.
struct GameInfo {
  GameManager::GameState state;
  // Home-screen handler that selects it ("Button_Game_10"), or null.
  const char* homeButton;
  // Trophy slot on the home screen (order of the home buttons), or -1.
  int slot;
  // Scene a level button opens, or null.
  const char* scene;
  // Builds that scene; null when another row builds it (games sharing one).
  void (*build)(Scene&);
  int levels;
  // Entry of the level-select screen's tutorial texts, or -1.
  int tutorial;
  // Highest-level record and trophy keys, or null.
  const char* recordKey;
  const char* trophyKey;
  // What the player reads on the home button, and its icon sprite.
  const char* title;
  const char* icon;
};

// Every GameState value, in the order of the enumeration.
std::span<const GameInfo> AllGames();
// The entry of `state`; the NONE entry for values outside the enumeration.
const GameInfo& FindGame(GameManager::GameState state);
// The entry whose row builds the scene `name`, or null.
const GameInfo* FindGameByScene(std::string_view name);
// The nineteen games with a home button, in slot order (slot k at index k).
const std::array<const GameInfo*, 19>& HomeSlots();

// Brings every stored record into the range a game can reach, 0 to its level count + 1, with a
// log line for each one changed (a hand-edited or damaged settings file); absent records stay
// absent. Returns how many were changed.
int ClampStoredRecords();

}  // namespace mg
