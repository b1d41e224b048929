#include "games/concentration/ConcentrationController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/TapFeedback.h"

namespace mg {

// The tiers are tested from the highest down, so the first match is the right one. Level 4 gives 5
// ordinary chickens at full size, level 5 gives 6 at 0.85, level 9 gives 10 at 0.75 and level 15
// gives 16 at 0.6.
ConcentrationFlock ConcentrationFlockFor(int level) {
  ConcentrationFlock f;
  f.ordinary = level + 1;
  if (level >= 15)
    f.scale = {0.6f, 0.6f, 0};
  else if (level >= 9)
    f.scale = {0.75f, 0.75f, 0};
  else if (level >= 5)
    f.scale = {0.85f, 0.85f, 0};
  else
    f.scale = {1, 1, 1};
  return f;
}

void ConcentrationController::Awake() { instance = Handle<ConcentrationController>(this); }

void ConcentrationController::Start() { InitGame(); }

void ConcentrationController::InitGame() {
  IsStopFly = false;
  GameManager* gm = GameManager::Instance.get();
  // The game scores nothing; the popups show the run-long score, so clear
  // what an earlier game left there.
  if (gm) gm->Score = 0;
  const ConcentrationFlock flock = ConcentrationFlockFor(gm ? gm->Level : 1);
  for (int i = 0; i < flock.ordinary; ++i)
    if (GameObject* c = CreateChicken(Chicken_1.get())) c->localScale = flock.scale;
  GameObject* target = CreateChicken(Chicken_2.get());
  TargetObject = Handle<GameObject>(target);
  if (target) {
    target->localScale = flock.scale;
    target->localPosition.z += -1;
  }
  Handle<ConcentrationController> self(this);
  Tween::DelayedCall(gameObject(), kDisguiseSeconds, [self] {
    ConcentrationController* c = self.get();
    GameObject* t = c ? c->TargetObject.get() : nullptr;
    if (SpriteRenderer* look = t ? t->GetComponent<SpriteRenderer>() : nullptr)
      look->sprite = c->ChickenWhite;
  });
  Tween::DelayedCall(gameObject(), kStopSeconds, [self] {
    if (ConcentrationController* c = self.get()) c->IsStopFly = true;
  });
}

GameObject* ConcentrationController::CreateChicken(GameObject* chicken) {
  if (!chicken) return nullptr;
  GameObject& copy = Instantiate(*chicken, &gameObject(), false);
  copy.localPosition = Vec3::Zero();
  return &copy;
}

void ConcentrationController::Update() {
  GamePlayController* play = GamePlayController::instance.get();
  if ((play && play->isGameEnded) || !IsStopFly || !Input::GetMouseButtonDown(0)) return;
  // A press on the banner or an open popup is not a tap on the board.
  if (ui::IsPointerOverUi(Engine::Current(), Input::mousePosition())) return;
  const Vec3 world = CameraView::Main().ScreenToWorldPoint(Input::mousePosition());
  RaycastHit2D hit = Physics2D::Raycast(world.xy(), {0, 0}, 20, touchInputMask);
  if (!hit) return;
  const std::string& name = hit.collider->gameObject().name;
  Log::Info("name = " + name);
  ShowTap(&hit.collider->gameObject(), name == kTargetName);
  MarkGameEnded();
  if (name == kTargetName) {
    RaiseLevelRecord(GameConsts::CONCENTRATION_LV_MAX);
    ShowResultPopup(true);
    Log::Info("win game");
  } else {
    MarkAnswer(TargetObject.get());
    ShowResultPopup(false);
    Log::Info("fail game");
  }
}

void ConcentrationController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Chicken_1);
  MG_FIELD(v, Chicken_2);
  MG_FIELD(v, TargetObject);
  MG_FIELD(v, ChickenWhite);
  MG_FIELD(v, IsStopFly);
  MG_FIELD(v, touchInputMask);
}

}  // namespace mg
