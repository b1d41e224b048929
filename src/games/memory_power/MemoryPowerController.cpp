#include "games/memory_power/MemoryPowerController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/ObjectManager.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {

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
  if (gm->Level > kMaxLevel) gm->Level = kMaxLevel;
  GridLayoutGroup* stars = _cellSize.get();
  if (stars) stars->cellSize = {80, 80};
  Turn = 0;
  TargetNumber = gm->Level + 2;
  if (GameObject* b = Board.get()) b->SetActive(false);
  ListIDIcon.clear();
  int id = Random::Range(1, kIconCount);
  ListIDIcon.push_back(id);
  for (int i = 1; i < TargetNumber; ++i) {
    int step = Random::Range(1, 4);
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
      Tween::Scale(*icon, Vec3{1.2f, 1.2f, 0}, 0.8f);
    }
    co_await WaitForSeconds{kIconTime};
    if (GameObject* o = shown.get()) Destroy(o);
  }
  if (GameObject* b = Board.get()) b->SetActive(true);
}

void MemoryPowerController::Answer(int icon) {
  if (Turn >= TargetNumber) return;
  GameMessageManager* m = GameMessageManager::Instance.get();
  if (ListIDIcon[size_t(Turn)] != icon) {
    if (m) m->ShowPopup(m->popupFail.get(), true, true);
    return;
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->Score += 10;
  ++Turn;
  CheckWinGame();
  ChangeStar();
}

void MemoryPowerController::CheckWinGame() {
  if (Turn != TargetNumber) return;
  GameManager* gm = GameManager::Instance.get();
  int b = PlayerPrefs::GetInt(GameConsts::MASTER_ICON_LV_MAX, 0);
  if (gm && b + 1 >= gm->Level) PlayerPrefs::SetInt(GameConsts::MASTER_ICON_LV_MAX, b + 1);
  if (GameMessageManager* m = GameMessageManager::Instance.get())
    m->ShowPopup(m->popupComplete.get(), true, true);
}

void MemoryPowerController::ChangeStar() {
  if (ListStar.empty()) return;
  if (GameObject* s = ListStar.back().get())
    if (Image* img = s->GetComponent<Image>()) img->sprite = Tick;
  ListStar.pop_back();
}

void MemoryPowerController::Remap(const CloneMap& map) {
  Board = RemapHandle(Board, map);
  Star = RemapHandle(Star, map);
  HolderStar = RemapHandle(HolderStar, map);
  _cellSize = RemapHandle(_cellSize, map);
}

void MemoryPowerController::Dump(nlohmann::json& out) const {
  // Objects by name.
  auto name = [](const GameObject* o) -> nlohmann::json {
    if (o) return o->name;
    return nullptr;
  };
  out["Board"] = name(Board.get());
  out["ListIDIcon"] = ListIDIcon;
  nlohmann::json stars = nlohmann::json::array();
  for (const auto& s : ListStar)
    if (s) stars.push_back(s->name);
  out["ListStar"] = stars;
  out["Star"] = name(Star.get());
  out["Tick"] = Tick;
  out["HolderStar"] = name(HolderStar.get());
  out["_cellSize"] = name(_cellSize ? &_cellSize->gameObject() : nullptr);
  out["TargetNumber"] = TargetNumber;
  out["Turn"] = Turn;
}

}  // namespace mg
