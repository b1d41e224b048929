#include "shell/GamePlayController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Sounds.h"
#include "platform/input/Input.h"
#include "shell/GameManager.h"

namespace mg {

void GamePlayController::Awake() {
  instance = Handle<GamePlayController>(this);
  // The game's own Start runs before this one's and builds its board from the
  // level, so the cap must already hold then: Next Level from the last level
  // plays that level again, board and all.
  CapLevel();
}

// isTimeMode is not reset, since the game's Start may already have set it; InitGame relies on it
// to decide whether the bar stays.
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
  CapLevel();
}

void GamePlayController::CapLevel() {
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->Level > kMaxLevel)
    gm->Level = kMaxLevel;
}

void GamePlayController::SetProgressBarFill(float progress) {
  if (isTimeMode) {
    // Bonus time can push the ratio above one: 36 seconds left of 30 gives 1.2, drawn as a full
    // bar.
    if (Image* fill = progressBarChalleger.get()) fill->fillAmount = std::min(progress, 1.f);
  } else if (GameObject* bar = BarChallenger.get(); bar && bar->activeSelf()) {
    // Nothing here switches the bar on again, so turning on isTimeMode later would not bring it
    // back.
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
  if (gm->TimeRemain > 0 && !isGameEnded) {
    const float before = gm->TimeRemain;
    gm->TimeRemain -= Time::fixedDeltaTime;
    // Needs the time from before the step, to notice a whole second being crossed.
    TickLastSeconds(before, gm->TimeRemain);
  }
  RefreshProgressBar();
}

void GamePlayController::TickLastSeconds(float before, float after) {
  // Whole seconds left, as the bars' captions show them.
  const int from = int(std::ceil(before)), to = int(std::ceil(after));
  // From 3.01 to 2.99 the rounded-up value goes from 4 to 3 and ticks; from 2.9 to 2.8 it stays 3
  // and is silent, and reaching 0 makes no tick.
  if (to < from && to >= 1 && to <= kTickedSeconds) Sounds::Play(SoundEffect::Tick);
}

void GamePlayController::Update() {
  if (Input::GetKeyUp(KeyCode::Escape) && !IsShowPopUp) SceneManager::LoadScene("LevelSelectScene");
}

void GamePlayController::Fields(FieldVisitor& v) {
  MG_FIELD(v, isGameStarted);
  MG_FIELD(v, isGamePaused);
  MG_FIELD(v, isGameFreezed);
  MG_FIELD(v, isGameEnded);
  MG_FIELD(v, isReceivingInput);
  MG_FIELD(v, isTimeMode);
  MG_FIELD(v, IsShowPopUp);
  MG_FIELD(v, progressBarChalleger);
  MG_FIELD(v, BarChallenger);
  MG_FIELD(v, isPause);
  MG_FIELD(v, GameTime);
  MG_FIELD(v, _scene);
}

}  // namespace mg
