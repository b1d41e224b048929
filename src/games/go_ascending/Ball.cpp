#include "games/go_ascending/Ball.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "games/go_ascending/GoAscendingController.h"
#include "platform/core/Fields.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameSteps.h"
#include "shell/TapFeedback.h"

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
  if (Number > c->FindMinValue()) {
    ShowWrongTap(&gameObject());
    for (const Handle<Ball>& b : c->ListBall)
      if (b && b->Number == c->FindMinValue()) MarkAnswer(&b->gameObject());
    ShowResultPopup(false);
    return;
  }
  --c->Target;
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->Score += 100;
  ShowRightTap(&gameObject(), 100);
  c->ShowScore();
  if (mg::Button* b = BallButton.get()) b->interactable = false;
  if (TextMesh* t = Number_text.get()) t->gameObject().SetActive(true);
  if (SpriteRenderer* face = ImageBall.get()) face->color = c->defaultColor;
  std::erase_if(c->ListBall, [this](const Handle<Ball>& h) { return h.get() == this; });
  if (c->Target > 0) {
    c->ShowTarget();
    return;
  }
  MarkGameEnded();
  RaiseLevelRecord(GameConsts::GO_ASCENDING_LV_MAX);
  ShowResultPopup(true);
}

void Ball::Fields(FieldVisitor& v) {
  MG_FIELD(v, Number);
  MG_FIELD(v, Number_text);
  MG_FIELD(v, ImageBall);
  MG_FIELD(v, BallButton);
}

}  // namespace mg
