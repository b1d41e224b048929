#include "shell/GamePlayController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/ZelAds.h"
#include "shell/DumpRefs.h"
#include "shell/GameManager.h"

namespace mg {

void GamePlayController::Awake() { instance = Handle<GamePlayController>(this); }

void GamePlayController::Start() {
  if (Scene* s = SceneManager::GetActiveScene()) _scene = s->name();
  isGameStarted = false;
  isGamePaused = false;
  isGameFreezed = false;
  isReceivingInput = true;
  IsShowPopUp = false;
  InitGame();
  if (ZelAds* ads = ZelAds::instance.get()) ads->ShowBanner();
}

void GamePlayController::InitGame() {
  SetProgressBarFill(0);
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->Level > 20) gm->Level = 20;
}

void GamePlayController::SetProgressBarFill(float progress) {
  if (isTimeMode) {
    if (Image* fill = progressBarChalleger.get()) fill->fillAmount = std::min(progress, 1.f);
  } else if (GameObject* bar = BarChallenger.get(); bar && bar->activeSelf()) {
    bar->SetActive(false);
  }
}

void GamePlayController::RefreshProgressBar() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // A zero budget would put NaN into the bar.
  SetProgressBarFill(GameTime > 0 ? gm->TimeRemain / GameTime : 0.f);
}

void GamePlayController::UpdateGameFlow() {
  if (!isTimeMode) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (gm->TimeRemain > 0 && !isGameEnded) gm->TimeRemain -= Time::fixedDeltaTime;
  RefreshProgressBar();
}

void GamePlayController::Update() {
  if (Input::GetKeyUp(KeyCode::Escape) && !IsShowPopUp) SceneManager::LoadScene("LevelSelectScene");
}

void GamePlayController::Remap(const CloneMap& map) {
  progressBarChalleger = RemapHandle(progressBarChalleger, map);
  BarChallenger = RemapHandle(BarChallenger, map);
}

void GamePlayController::Dump(nlohmann::json& out) const {
  out["isGameStarted"] = isGameStarted;
  out["isGamePaused"] = isGamePaused;
  out["isGameFreezed"] = isGameFreezed;
  out["isGameEnded"] = isGameEnded;
  out["isReceivingInput"] = isReceivingInput;
  out["isTimeMode"] = isTimeMode;
  out["IsShowPopUp"] = IsShowPopUp;
  out["progressBarChalleger"] = RefName(progressBarChalleger);
  out["BarChallenger"] = RefName(BarChallenger);
  out["isPause"] = isPause;
  out["GameTime"] = GameTime;
  out["_scene"] = _scene;
}

}  // namespace mg
