#include "shell/PopupFail.h"

#include <string>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Sounds.h"
#include "platform/tween/Tween.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/ReplayStep.h"

namespace mg {
namespace {

void AskForInterstitial() {
  if (ZelAds* ads = ZelAds::instance.get()) ads->ShowInterstitial(PopupFail::kInterstitialScreen);
}

}  // namespace

float PopupFail::OnShow() {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
  gameObject().SetActive(true);
  Sounds::Play(SoundEffect::Fail);
  if (GameManager* gm = GameManager::Instance.get())
    if (Text* t = Score.get()) t->text = std::to_string(gm->Score);
  if (Text* t = Reason.get()) t->text = ReasonNow();
  if (GameObject* panel = Panel.get()) Tween::Scale(*panel, 1.f, 0.5f).SetEase(Ease::OutBack);
  return 0.3f;
}

std::string PopupFail::ReasonNow() const {
  bool out = false;
  if (TimeRanOut) {
    out = TimeRanOut();
  } else {
    GamePlayController* play = GamePlayController::instance.get();
    GameManager* gm = GameManager::Instance.get();
    out = play && gm && play->isTimeMode && gm->TimeRemain <= 0;
  }
  return out ? kTimeUp : kWrongAnswer;
}

float PopupFail::OnHide() {
  gameObject().SetActive(false);
  return 0.3f;
}

bool PopupFail::OnBack() {
  Home(false);
  return true;
}

void PopupFail::Replay() {
  float d = 0;
  if (GameMessageManager* m = GameMessageManager::Instance.get()) d = m->HideAllPopup(nullptr);
  Tween::DelayedCall(gameObject(), d, [] { ReplayActiveScene(); });
  AskForInterstitial();
}

void PopupFail::Home(bool /*IsLoadMapFrom*/) {
  SceneManager::LoadSceneAsync("HomeScene");
  AskForInterstitial();
}

void PopupFail::Fields(FieldVisitor& v) {
  MG_FIELD(v, popupContent);
  MG_FIELD(v, canvasGroup);
  MG_FIELD(v, animator);
  MG_FIELD(v, Panel);
  MG_FIELD(v, Score);
  MG_FIELD(v, Reason);
}

}  // namespace mg
