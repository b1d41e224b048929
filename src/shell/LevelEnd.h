#pragma once

// Who hears that a level ended, won or lost; the result popups tell it.

#include <functional>

#include "shell/GameManager.h"

namespace mg {

// Who hears that a level has ended, won or lost, in whatever game and however
// it was started. The result popups tell it, once each per level.
struct LevelEnd {
  GameManager::GameState game;  // the chosen game; NONE when none was chosen
  bool won;
};
using LevelEndListener = std::function<void(const LevelEnd&)>;

// One listener (the daily workout); null removes it.
void SetLevelEndListener(LevelEndListener listener);
void ReportLevelEnd(bool won);

}  // namespace mg
