#include "games/memory_power/MemoryPowerController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GameSteps.h"
#include "shell/ObjectManager.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {

// Longer rows get smaller cells: 7 stars use 80, 12 use 60 and 17, the longest sequence, use 40.
float MemoryPowerController::StarCellFor(int stars) {
  if (stars >= 11 && stars <= 13) return 60;
  if (stars >= 15) return 40;
  return 80;
}

void MemoryPowerController::Start() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  InitMemoryPower();
}

void MemoryPowerController::InitMemoryPower() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // Lowers the shared level itself, so the sequence never has more than 15 + 2 = 17 icons.
  if (gm->Level > kMaxLevel) gm->Level = kMaxLevel;
  GridLayoutGroup* stars = _cellSize.get();
  if (stars) stars->cellSize = {80, 80};
  Turn = 0;
  TargetNumber = gm->Level + 2;
  // Keeps the icon buttons out of reach until PlayAnim has shown the whole sequence.
  SetShown(Board, false);
  ListIDIcon.clear();
  int id = Random::Range(1, kIconCount);
  ListIDIcon.push_back(id);
  for (int i = 1; i < TargetNumber; ++i) {
    int step = Random::Range(1, 4);
    // Steps of 1 to 3, going back to 1 past the last icon: from 11, a step of 1 gives 12 and a
    // step of 2 gives 1. Two icons in a row are therefore never the same, though an icon can
    // return later.
    id = id + step <= kIconCount ? id + step : 1;
    ListIDIcon.push_back(id);
  }
  const float cell = StarCellFor(TargetNumber);
  if (stars) stars->cellSize = {cell, cell};
  ListStar.clear();
  if (GameObject* tmpl = Star.get()) {
    for (int i = 0; i < TargetNumber; ++i) {
      GameObject& s = Instantiate(*tmpl, HolderStar.get(), false);
      s.localPosition = Vec3::Zero();
      s.localScale = Vec3::One();
      // The template is inactive, so its copies have to be switched on.
      s.SetActive(true);
      ListStar.emplace_back(&s);
    }
  }
  StartRoutine(*this, PlayAnim());
}

Routine MemoryPowerController::PlayAnim() {
  // Copies come out under the pool's holder; canvas positions start at the
  // top-left corner, so the holder's centre is where the icons show.
  for (int id : ListIDIcon) {
    ObjectManager* pool = ObjectManager::Instance.get();
    GameObject* icon = pool ? pool->GetBundleEffect("icon_" + std::to_string(id), true) : nullptr;
    Handle<GameObject> shown(icon);
    if (icon) {
      icon->localScale = {0.6f, 0.6f, 0};
      if (GameObject* h = pool->Holder.get()) icon->setPosition(h->position());
      // Grows for 0.8 of the 1.5 seconds, then the icon rests at full size until it is removed.
      Tween::Scale(*icon, Vec3{1.2f, 1.2f, 0}, 0.8f);
    }
    co_await WaitForSeconds{kIconTime};
    // Looked up again through the handle because the icon may have gone during the wait.
    if (GameObject* o = shown.get()) Destroy(o);
  }
  SetShown(Board, true);
}

void MemoryPowerController::Answer(int icon) {
  if (Turn >= TargetNumber) return;
  ShowTap(gameObject().scene()->Find("Button_icon_" + std::to_string(icon)),
          ListIDIcon[size_t(Turn)] == icon, 10);
  if (ListIDIcon[size_t(Turn)] != icon) {
    MarkAnswer(
        gameObject().scene()->Find("Button_icon_" + std::to_string(ListIDIcon[size_t(Turn)])));
    ShowResultPopup(false);
    return;
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->Score += 10;
  ++Turn;
  CheckWinGame();
  ChangeStar();
}

void MemoryPowerController::CheckWinGame() {
  if (Turn != TargetNumber) return;
  RaiseLevelRecord(GameConsts::MASTER_ICON_LV_MAX);
  ShowResultPopup(true);
}

void MemoryPowerController::ChangeStar() {
  if (ListStar.empty()) return;
  // Ticks from the end of the row: with 7 stars, the third right tap changes the star at index 4.
  if (GameObject* s = ListStar.back().get())
    if (Image* img = s->GetComponent<Image>()) img->sprite = Tick;
  ListStar.pop_back();
}

void MemoryPowerController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Board);
  MG_FIELD(v, ListIDIcon);
  MG_FIELD(v, ListStar, AsName);
  MG_FIELD(v, Star);
  MG_FIELD(v, Tick);
  MG_FIELD(v, HolderStar);
  MG_FIELD(v, _cellSize);
  MG_FIELD(v, TargetNumber);
  MG_FIELD(v, Turn);
}

}  // namespace mg
