#include "screens/LoadingSceneController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "shell/GameManager.h"

namespace mg {

void LoadingSceneController::Start() {
  Application::SetTargetFrameRate(60);
  StartRoutine(*this, LoadNextScene());
  loadedAmount = 0.1f;
  displayAmount = 0;
  LevelLoadingFinished = false;
}

Routine LoadingSceneController::LoadNextScene() {
  co_await WaitForSeconds{kWaitSeconds};
  std::string next = "HomeScene";
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->LastSceneName)
    next = *gm->LastSceneName;
  async = next;
  SceneManager::LoadSceneAsync(next);
  // The new scene replaces this one, and the routine ends with it.
  co_await WaitUntil{[] { return false; }};
}

void LoadingSceneController::Fields(FieldVisitor& v) {
  MG_FIELD(v, LevelLoadingFinished);
  MG_FIELD(v, loadedAmount);
  MG_FIELD(v, displayAmount);
  // The scene being loaded; null before the load starts.
  MG_DUMPED(v, async, async.empty() ? nlohmann::json(nullptr) : nlohmann::json(async));
}

}  // namespace mg
