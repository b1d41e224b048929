/*
 * Polls the Escape key and loads the level-select scene on its release.
 */
#include "games/placeholder/PlaceholderController.h"

namespace mg {

void PlaceholderController::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) SceneManager::LoadScene("LevelSelectScene");
}

}  // namespace mg
