/*
 * Ends a level through the global managers, each looked up at call time, so a scene without one of
 * them just skips that part; raising the record is a separate call.
 */
#include "shell/GameSteps.h"

#include "platform/settings/PlayerPrefs.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {

void MarkGameEnded() {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
}

void ShowResultPopup(bool won, bool logEvent) {
  GameMessageManager* m = GameMessageManager::Instance.get();
  if (!m) return;
  if (won)
    m->ShowPopup(m->popupComplete.get(), true, logEvent);
  else
    m->ShowPopup(m->popupFail.get(), true, logEvent);
}

void EndLevel(bool won, bool logEvent) {
  MarkGameEnded();
  ShowResultPopup(won, logEvent);
}

bool RaiseLevelRecord(const char* key) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return false;
  int v = PlayerPrefs::GetInt(key, 0);
  // The record moves by one at most. With the record at 4, level 5 passes (5 < 5 is false) and 5
  // is written; level 6 is refused (5 < 6).
  if (v + 1 < gm->Level) return false;
  PlayerPrefs::SetInt(key, v + 1);
  return true;
}

void SetShown(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

void SetShown(const Handle<GameObject>& obj, bool shown) { SetShown(obj.get(), shown); }

}  // namespace mg
