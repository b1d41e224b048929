#include "games/remember_faces/FacesAndName.h"

#include <nlohmann/json.hpp>

#include "games/remember_faces/RememberFacesController.h"
#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {

void FacesAndName::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("ButtonClick", [this] { ButtonClick(); });
}

void FacesAndName::ButtonClick() {
  RememberFacesController* c = RememberFacesController::instance.get();
  if (!c || !c->IsStartGame) return;
  GameManager* gm = GameManager::Instance.get();
  GameMessageManager* m = GameMessageManager::Instance.get();
  if (_string_name == c->Name_Face) {
    if (gm) gm->Score += 100;
    Log::Info("Remember face ---------- righ correct");
    if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
    int b = PlayerPrefs::GetInt(GameConsts::MEMORIZE_FACE_LV_MAX, 0);
    if (gm && b + 1 >= gm->Level) PlayerPrefs::SetInt(GameConsts::MEMORIZE_FACE_LV_MAX, b + 1);
    if (m) m->ShowPopup(m->popupComplete.get(), true, false);
  } else {
    Log::Error("Remember face ---------- wrong: " + _string_name + " is not " + c->Name_Face);
    if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
    if (m) m->ShowPopup(m->popupFail.get(), true, false);
  }
}

void FacesAndName::Remap(const CloneMap& map) {
  nameFaces = RemapHandle(nameFaces, map);
  FacesImage = RemapHandle(FacesImage, map);
}

void FacesAndName::Dump(nlohmann::json& out) const {
  out["nameFaces"] = nameFaces ? nlohmann::json(nameFaces->text) : nlohmann::json(nullptr);
  out["FacesImage"] = FacesImage ? nlohmann::json(FacesImage->sprite) : nlohmann::json(nullptr);
  out["_string_name"] = _string_name;
}

}  // namespace mg
