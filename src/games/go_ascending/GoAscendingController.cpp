#include "games/go_ascending/GoAscendingController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "shell/GameManager.h"
#include "shell/GamePlayController.h"

namespace mg {

// Three balls per level, shrunk as the heap grows: level 6 gives 18 at scale 0.4, level 7 gives 21
// at 0.28, level 14 gives 42 at 0.24.
BallSet BallSetFor(int level) {
  BallSet s;
  s.count = 3 * level;
  s.scale = s.count > 40 ? 0.24f : (s.count >= 20 ? 0.28f : 0.4f);
  return s;
}

std::string BallNumberText(int number) { return number == 9 ? "09" : std::to_string(number); }

void GoAscendingController::Awake() { instance = Handle<GoAscendingController>(this); }

void GoAscendingController::Start() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  if (Text* t = _target.get()) t->gameObject().SetActive(false);
  ShowScore();
  InitGame();
  ZelAds* ads = ZelAds::instance.get();
  // Room for the banner at the bottom.
  if (ads && ads->IsInternetConnection())
    if (GameObject* floor = ColliderBottom.get()) floor->localPosition.y += 100;
}

void GoAscendingController::InitGame() {
  GameManager* gm = GameManager::Instance.get();
  if (GamePlayController* play = GamePlayController::instance.get()) play->isTimeMode = true;
  // The scene's countdown text reads this value, and the delay before CoverBalls is taken from it
  // too.
  if (gm) gm->TimeRemain = kMemoriseSeconds;
  const BallSet set = BallSetFor(gm ? gm->Level : 1);
  Target = set.count;
  ListBall.clear();
  int sum = 0;
  for (int i = 0; i < Target; ++i) {
    mg::Ball* b = CreateBall();
    if (!b) break;
    // Locked until CoverBalls, so no ball can be tapped while the numbers show.
    if (mg::Button* button = b->BallButton.get()) button->interactable = false;
    GameObject& o = b->gameObject();
    o.localScale = {set.scale, set.scale, 0};
    const float x = Random::Range(-1.f, 1.f);
    const float y = Random::Range(5.f, 10.f);
    o.setPosition({x, y, -0.1f * float(i)});
    // A running sum of steps of at least 1 keeps the numbers distinct and rising in creation
    // order: steps 4, 2 and 7 give 4, 6 and 13.
    sum += Random::Range(1, 10);
    b->Number = sum;
    if (TextMesh* t = b->Number_text.get()) t->text = BallNumberText(sum);
    ListBall.emplace_back(b);
  }
  // Ball::Button gives this colour back to a found ball; front() is undefined on an empty list,
  // hence the check.
  if (!ListBall.empty())
    if (SpriteRenderer* face = ListBall.front()->ImageBall.get()) defaultColor = face->color;
  // The call fires seconds later, so it looks the controller up through a handle instead of
  // holding a bare pointer.
  Handle<GoAscendingController> self(this);
  Tween::DelayedCall(gameObject(), gm ? gm->TimeRemain : kMemoriseSeconds, [self] {
    if (GoAscendingController* c = self.get()) c->CoverBalls();
  });
}

mg::Ball* GoAscendingController::CreateBall() {
  GameObject* tmpl = Ball.get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, Holder.get(), false);
  copy.localPosition = Vec3::Zero();
  copy.localScale = {0.4f, 0.4f, 1};
  return copy.GetComponent<mg::Ball>();
}

void GoAscendingController::CoverBalls() {
  for (const Handle<mg::Ball>& h : ListBall) {
    mg::Ball* b = h.get();
    if (!b) continue;
    if (SpriteRenderer* face = b->ImageBall.get()) face->sprite = GreenBall;
    if (TextMesh* t = b->Number_text.get()) t->gameObject().SetActive(false);
    if (mg::Button* button = b->BallButton.get()) button->interactable = true;
  }
  // Showing the prompt also makes the scene's MemoriseCountdown hide its own text.
  if (Text* t = _target.get()) t->gameObject().SetActive(true);
  ShowTarget();
  // Finding is not timed: an empty bar reading 0 would say time is up.
  if (GamePlayController* play = GamePlayController::instance.get())
    if (GameObject* bar = play->BarChallenger.get()) bar->SetActive(false);
}

int GoAscendingController::FindMinValue() const {
  int best = 0;
  // Marks that a first ball has been seen, so the starting 0 is not taken for a minimum; 0 comes
  // back when no live ball is left.
  bool any = false;
  for (const Handle<mg::Ball>& h : ListBall)
    if (const mg::Ball* b = h.get(); b && (!any || b->Number < best)) best = b->Number, any = true;
  return best;
}

void GoAscendingController::ShowScore() {
  GameManager* gm = GameManager::Instance.get();
  if (Text* t = _score.get()) t->text = "Score: " + std::to_string(gm ? gm->Score : 0);
}

void GoAscendingController::ShowTarget() {
  if (ListBall.empty()) return;
  if (Text* t = _target.get()) t->text = "Find: " + std::to_string(FindMinValue());
}

void GoAscendingController::ShowAllBall() {
  for (const Handle<mg::Ball>& h : ListBall) {
    mg::Ball* b = h.get();
    if (!b) continue;
    if (TextMesh* t = b->Number_text.get()) t->gameObject().SetActive(true);
    if (SpriteRenderer* face = b->ImageBall.get()) face->color = defaultColor;
  }
}

void GoAscendingController::Update() {
  // The balls are world objects, out of the user interface's reach: a press
  // on one goes to its button here, unless the interface (a popup, the
  // banner) lies over it.
  if (!Input::GetMouseButtonDown(0)) return;
  const Vec2 at = Input::mousePosition();
  if (ui::IsPointerOverUi(Engine::Current(), at)) return;
  const Vec3 world = CameraView::Main().ScreenToWorldPoint(at);
  // The zero direction makes this a test of the pressed point, and the mask limits it to the
  // balls' layer.
  RaycastHit2D hit = Physics2D::Raycast(world.xy(), {0, 0}, 20, touchInputMask);
  if (!hit) return;
  mg::Button* button = hit.collider->gameObject().GetComponent<mg::Button>();
  // This path bypasses the interface's own click handling, so the interactable lock has to be
  // checked here.
  if (button && button->interactable && button->onClick) button->onClick();
}

void GoAscendingController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Ball);
  MG_FIELD(v, Holder);
  MG_FIELD(v, GreenBall);
  MG_FIELD(v, ListBall);
  MG_FIELD(v, Target);
  MG_DUMPED(v, defaultColor, {defaultColor.r, defaultColor.g, defaultColor.b, defaultColor.a});
  MG_FIELD(v, _score);
  MG_FIELD(v, _target);
  MG_FIELD(v, ColliderBottom);
  MG_FIELD(v, touchInputMask);
}

}  // namespace mg
