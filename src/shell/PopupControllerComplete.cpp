#include "shell/PopupControllerComplete.h"

#include <string>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Sounds.h"
#include "platform/tween/Tween.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/LevelEnd.h"
#include "shell/ReplayStep.h"

namespace mg {
namespace {

void AskForInterstitial() {
  if (ZelAds* ads = ZelAds::instance.get())
    ads->ShowInterstitial(PopupControllerComplete::kInterstitialScreen);
}

}  // namespace

float PopupControllerComplete::OnShow() {
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->Score == 0) gm->Score = 100;
  if (gm)
    if (Text* t = Score_Win.get()) t->text = std::to_string(gm->Score);
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
  gameObject().SetActive(true);
  Sounds::Play(SoundEffect::Win);
  if (!endReported_) {
    endReported_ = true;
    ReportLevelEnd(true);
  }
  if (GameObject* panel = Panel.get()) Tween::Scale(*panel, 1.f, 0.5f).SetEase(Ease::OutBack);
  return 0.3f;
}

float PopupControllerComplete::OnHide() {
  gameObject().SetActive(false);
  return 0.3f;
}

void PopupControllerComplete::Replay() {
  float d = 0;
  if (GameMessageManager* m = GameMessageManager::Instance.get()) d = m->HideAllPopup(nullptr);
  AskForInterstitial();
  Tween::DelayedCall(gameObject(), d, [] { ReplayActiveScene(); });
}

void PopupControllerComplete::NextLevel() {
  AskForInterstitial();
  // Raised before the restart is requested, so that the reloaded scene starts on the new level.
  if (GameManager* gm = GameManager::Instance.get()) ++gm->Level;
  ReplayActiveScene();
}

void PopupControllerComplete::Home(bool /*IsLoadMapFrom*/) {
  AskForInterstitial();
  SceneManager::LoadSceneAsync("HomeScene");
}

void PopupControllerComplete::Fields(FieldVisitor& v) {
  MG_FIELD(v, popupContent);
  MG_FIELD(v, canvasGroup);
  MG_FIELD(v, animator);
  MG_FIELD(v, Panel);
  MG_FIELD(v, Score_Win);
}

}  // namespace mg
