/*
 * Chooses the way to restart by whether a GameManager exists; with neither a manager nor a named
 * active scene, nothing is loaded.
 */
#include "shell/ReplayStep.h"

#include "platform/core/Engine.h"
#include "shell/GameManager.h"

namespace mg {

void ReplayActiveScene() {
  Scene* active = SceneManager::GetActiveScene();
  std::string name = active ? active->name() : std::string();
  if (GameManager* gm = GameManager::Instance.get()) {
    // Set before the load, so the name is in place when the loading scene starts.
    gm->LastSceneName = name;
    SceneManager::LoadScene("LoadingGameScene");
  } else if (!name.empty()) {
    SceneManager::LoadScene(name);
  }
}

}  // namespace mg
