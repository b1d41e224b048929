#include "games/go_ascending/Ball.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "games/go_ascending/GoAscendingController.h"
#include "platform/core/Fields.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {

void Ball::Awake() {
  Handle<Ball> self(this);
  if (mg::Button* b = BallButton.get())
    b->SetOnClick("Button", [self] {
      if (Ball* ball = self.get()) ball->Button();
    });
}

void Ball::Button() {
  GoAscendingController* c = GoAscendingController::instance.get();
  if (!c || c->ListBall.empty()) return;
  GameMessageManager* popups = GameMessageManager::Instance.get();
  if (Number > c->FindMinValue()) {
    if (popups) popups->ShowPopup(popups->popupFail.get(), true, true);
    return;
  }
  --c->Target;
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->Score += 100;
  c->ShowScore();
  if (mg::Button* b = BallButton.get()) b->interactable = false;
  if (TextMesh* t = Number_text.get()) t->gameObject().SetActive(true);
  if (SpriteRenderer* face = ImageBall.get()) face->color = c->defaultColor;
  std::erase_if(c->ListBall, [this](const Handle<Ball>& h) { return h.get() == this; });
  if (c->Target > 0) {
    c->ShowTarget();
    return;
  }
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
  const int best = PlayerPrefs::GetInt(GameConsts::GO_ASCENDING_LV_MAX);
  if (gm && best + 1 >= gm->Level) PlayerPrefs::SetInt(GameConsts::GO_ASCENDING_LV_MAX, best + 1);
  if (popups) popups->ShowPopup(popups->popupComplete.get(), true, true);
}

void Ball::Fields(FieldVisitor& v) {
  v("Number", Number);
  v("Number_text", Number_text);
  v("ImageBall", ImageBall);
  v("BallButton", BallButton);
}

}  // namespace mg
