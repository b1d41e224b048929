#include "shell/PopupFail.h"

#include <algorithm>
#include <optional>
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
#include "shell/TapFeedback.h"

namespace mg {
namespace {

void AskForInterstitial() {
  if (ZelAds* ads = ZelAds::instance.get()) ads->ShowInterstitial(PopupFail::kInterstitialScreen);
}

// Where the panel opens: in the middle, unless it would cover the answer
// marked on the board; then above or below it, whichever has more room,
// made smaller only as far as it must.
struct PanelPlace {
  float y = 0;
  float scale = 1;
};

PanelPlace PlaceClearOf(const GameObject& panel, const std::optional<Rect>& marks) {
  if (!marks) return {};
  // How far the panel and what stands out of it (the title ribbon) reach
  // above and below its centre.
  float up = panel.size.y / 2, down = panel.size.y / 2;
  for (auto& c : panel.children()) {
    up = std::max(up, c->size.y / 2 - c->localPosition.y);
    down = std::max(down, c->localPosition.y + c->size.y / 2);
  }
  constexpr float kMiddle = kCanvasHeight / 2;
  if (marks->y > kMiddle + down || marks->y + marks->h < kMiddle - up) return {};
  // Clear of the screen's top and of the ad banner along the bottom.
  constexpr float kTop = 16, kBottom = 1160, kGap = 12, kSmallest = 0.6f;
  const float above = marks->y - kGap - kTop;
  const float below = kBottom - (marks->y + marks->h) - kGap;
  const float scale = std::min(1.f, std::max(above, below) / (up + down));
  if (scale < kSmallest) return {};
  const float centre = above >= below ? marks->y - kGap - down * scale
                                      : marks->y + marks->h + kGap + up * scale;
  return {centre - kMiddle, scale};
}

}  // namespace

float PopupFail::OnShow() {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
  gameObject().SetActive(true);
  Sounds::Play(SoundEffect::Fail);
  if (!endReported_) {
    endReported_ = true;
    ReportLevelEnd(false);
  }
  if (GameManager* gm = GameManager::Instance.get())
    if (Text* t = Score.get()) t->text = std::to_string(gm->Score);
  if (Text* t = Reason.get()) t->text = ReasonNow();
  if (GameObject* panel = Panel.get()) {
    const PanelPlace place =
        PlaceClearOf(*panel, gameObject().scene() ? AnswerMarksRect(*gameObject().scene())
                                                  : std::nullopt);
    panel->localPosition = {0, place.y, panel->localPosition.z};
    Tween::Scale(*panel, place.scale, 0.5f).SetEase(Ease::OutBack);
  }
  return 0.3f;
}

std::string PopupFail::ReasonNow() const {
  if (LostBecause) return LostBecause();
  GamePlayController* play = GamePlayController::instance.get();
  GameManager* gm = GameManager::Instance.get();
  const bool out = play && gm && play->isTimeMode && gm->TimeRemain <= 0;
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
  // Without a manager d stays 0. The lambda captures nothing, so it needs no state of this popup
  // when it runs.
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
