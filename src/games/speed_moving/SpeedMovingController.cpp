#include "games/speed_moving/SpeedMovingController.h"

#include <nlohmann/json.hpp>

#include "games/speed_moving/ChickenMoving.h"
#include "platform/core/Fields.h"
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

// Each speed is 0.3 above the one before, but the last is 0.8 above, so one chicken is clearly the
// fastest: level 1 gives three at about 0.5, 0.8 and 1.6. From level 9 the flock has 11 or more
// and is scaled to 0.8.
Flock FlockFor(int level) {
  Flock f;
  f.count = level + 2;
  f.scale = f.count >= 11 ? 0.8f : 1.f;
  // Accumulated in single precision, step by step, as the speeds are handed out.
  float s = 0.2f;
  for (int i = 0; i < f.count; ++i) {
    const bool last = i == f.count - 1;
    s += last ? 0.8f : 0.3f;
    // Gives template indices 2, 0, 1, 2, 1, 0 and then repeats, so Chicken needs three entries.
    f.templates.push_back(i % 3 == 0 ? 2 : (i % 2 == 1 ? 0 : 1));
    f.speeds.push_back(s);
  }
  return f;
}

void SpeedMovingController::Awake() { instance = Handle<SpeedMovingController>(this); }

void SpeedMovingController::Start() {
  IsNoMoving = false;
  InitGame();
}

void SpeedMovingController::InitGame() {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isTimeMode = false;
  GameManager* gm = GameManager::Instance.get();
  // The game scores nothing; the popups show the run-long score, so clear
  // what an earlier game left there.
  if (gm) gm->Score = 0;
  const Flock flock = FlockFor(gm ? gm->Level : 1);
  for (int i = 0; i < flock.count; ++i) {
    const size_t t = flock.templates[size_t(i)];
    GameObject* tmpl = t < Chicken.size() ? Chicken[t].get() : nullptr;
    ChickenMoving* c = tmpl ? CreateChicken(*tmpl) : nullptr;
    if (!c) continue;
    c->speed = flock.speeds[size_t(i)];
    c->gameObject().localScale = {flock.scale, flock.scale, 0};
    if (i == flock.count - 1) c->gameObject().name = kFastestName;
    SpeedMax = c->speed;
  }
  Handle<SpeedMovingController> self(this);
  Tween::DelayedCall(gameObject(), kRunSeconds, [self] {
    if (SpeedMovingController* c = self.get()) c->IsNoMoving = true;
  });
}

ChickenMoving* SpeedMovingController::CreateChicken(GameObject& chicken) {
  GameObject& copy = Instantiate(chicken, Holder.get(), false);
  copy.localPosition = Vec3::Zero();
  return copy.GetComponent<ChickenMoving>();
}

void SpeedMovingController::Update() {
  GamePlayController* play = GamePlayController::instance.get();
  if ((play && play->isGameEnded) || !IsNoMoving || !Input::GetMouseButtonDown(0)) return;
  // A press on the banner or an open popup is not a tap on the board.
  if (ui::IsPointerOverUi(Engine::Current(), Input::mousePosition())) return;
  const Vec3 world = CameraView::Main().ScreenToWorldPoint(Input::mousePosition());
  hit = Physics2D::Raycast(world.xy(), {0, 0}, 20, touchInputMask);
  if (!hit) return;
  const bool win = hit.collider->gameObject().name == kFastestName;
  ShowTap(&hit.collider->gameObject(), win);
  MarkGameEnded();
  if (win)
    RaiseLevelRecord(GameConsts::SPEED_MOVING_LV_MAX);
  else if (GameObject* holder = Holder.get())
    MarkAnswer(holder->Find(kFastestName));
  ShowResultPopup(win);
}

void SpeedMovingController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Chicken);
  MG_FIELD(v, Holder);
  MG_FIELD(v, SpeedMax);
  MG_FIELD(v, IsNoMoving);
  MG_DUMPED(v, hit,
            hit ? nlohmann::json(hit.collider->gameObject().name) : nlohmann::json(nullptr));
  MG_FIELD(v, touchInputMask);
}

}  // namespace mg
