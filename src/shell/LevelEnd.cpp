#include "shell/LevelEnd.h"

#include <utility>

namespace mg {
namespace {

LevelEndListener& Listener() {
  static LevelEndListener listener;
  return listener;
}

}  // namespace

void SetLevelEndListener(LevelEndListener listener) { Listener() = std::move(listener); }

void ReportLevelEnd(bool won) {
  if (!Listener()) return;
  GameManager* gm = GameManager::Instance.get();
  Listener()(LevelEnd{gm ? gm->gamestate : GameManager::GameState::NONE, won});
}

}  // namespace mg
