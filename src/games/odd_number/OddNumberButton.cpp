#include "games/odd_number/OddNumberButton.h"

#include <nlohmann/json.hpp>
#include <string>

#include "games/odd_number/OddNumberController.h"
#include "platform/core/Fields.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {
namespace {

}  // namespace

void OddNumberButton::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("ButtonControl", [this] { ButtonControl(); });
}

void OddNumberButton::ButtonControl() {
  OddNumberController* c = OddNumberController::instance.get();
  if (!c) return;
  if (IsClick) {
    _Number = c->NumberChange;
    --c->Target;
    c->ChangeRemaining();
    IsClick = false;
    if (GameManager* gm = GameManager::Instance.get()) gm->Score += 10;
    ShowRightTap(&gameObject(), 10);
    if (c->Target <= 0) {
      MarkGameEnded();
      RaiseLevelRecord(GameConsts::ODD_NUMBER_LV_MAX);
      EndLevel(true);
    }
  } else {
    ShowWrongTap(&gameObject());
    // Every target still to find was right.
    for (const Handle<OddNumberButton>& b : c->buttons())
      if (b && b->IsClick) MarkAnswer(&b->gameObject());
    EndLevel(false);
  }
  if (Text* t = NumberButton.get()) t->text = std::to_string(_Number);
}

void OddNumberButton::Fields(FieldVisitor& v) {
  MG_FIELD(v, NumberButton);
  MG_FIELD(v, _Number);
  MG_FIELD(v, IsClick);
}

}  // namespace mg
