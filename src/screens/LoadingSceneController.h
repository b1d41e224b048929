#pragma once

// The loading screen's controller: waits 1.5 seconds, then opens the recorded scene or home.

#include <string>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"

namespace mg {

// The loading screen: shows for 1.5 seconds, then opens the scene recorded in
// GameManager::LastSceneName, or the home screen when none is recorded.
class LoadingSceneController : public Component {
  MG_COMPONENT(LoadingSceneController)
 public:
  static constexpr float kWaitSeconds = 1.5f;

  bool LevelLoadingFinished = false;
  float loadedAmount = 0;
  float displayAmount = 0;

  Routine LoadNextScene();

  void Start() override;
  void Fields(FieldVisitor& v) override;

 private:
  // The scene whose load the routine started; empty until then.
  std::string async;
};

}  // namespace mg
