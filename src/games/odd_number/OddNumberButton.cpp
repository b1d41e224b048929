#include "games/odd_number/OddNumberButton.h"

#include <nlohmann/json.hpp>
#include <string>

#include "games/odd_number/OddNumberController.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/DumpRefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {
namespace {

void EndLevel(bool won) {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
  GameMessageManager* m = GameMessageManager::Instance.get();
  if (!m) return;
  if (won)
    m->ShowPopup(m->popupComplete.get(), true, true);
  else
    m->ShowPopup(m->popupFail.get(), true, true);
}

void RaiseRecord() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  int v = PlayerPrefs::GetInt(GameConsts::ODD_NUMBER_LV_MAX, 0);
  if (v + 1 >= gm->Level) PlayerPrefs::SetInt(GameConsts::ODD_NUMBER_LV_MAX, v + 1);
}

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
    if (c->Target <= 0) {
      if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
      RaiseRecord();
      EndLevel(true);
    }
  } else {
    EndLevel(false);
  }
  if (Text* t = NumberButton.get()) t->text = std::to_string(_Number);
}

void OddNumberButton::Dump(nlohmann::json& out) const {
  out["NumberButton"] = RefName(NumberButton);
  out["_Number"] = _Number;
  out["IsClick"] = IsClick;
}

}  // namespace mg
