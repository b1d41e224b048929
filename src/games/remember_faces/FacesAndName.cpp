#include "games/remember_faces/FacesAndName.h"

#include <nlohmann/json.hpp>

#include "games/remember_faces/RememberFacesController.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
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

void FacesAndName::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("ButtonClick", [this] { ButtonClick(); });
}

void FacesAndName::ButtonClick() {
  RememberFacesController* c = RememberFacesController::instance.get();
  if (!c || !c->IsStartGame) return;
  GameManager* gm = GameManager::Instance.get();
  if (_string_name == c->Name_Face) {
    if (gm) gm->Score += 100;
    ShowRightTap(&gameObject(), 100);
    Log::Info("Remember face ---------- righ correct");
    MarkGameEnded();
    RaiseLevelRecord(GameConsts::MEMORIZE_FACE_LV_MAX);
    ShowResultPopup(true, false);
  } else {
    Log::Error("Remember face ---------- wrong: " + _string_name + " is not " + c->Name_Face);
    ShowWrongTap(&gameObject());
    for (const Handle<FacesAndName>& face : c->ListFace)
      if (face && face->_string_name == c->Name_Face) MarkAnswer(&face->gameObject());
    EndLevel(false, false);
  }
}

void FacesAndName::Fields(FieldVisitor& v) {
  MG_FIELD(v, nameFaces, AsText);
  MG_FIELD(v, FacesImage, AsSprite);
  MG_FIELD(v, _string_name);
}

}  // namespace mg
