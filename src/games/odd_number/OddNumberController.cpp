#include "games/odd_number/OddNumberController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "games/odd_number/OddNumberButton.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupFail.h"

namespace mg {
namespace {

struct GridShape {
  Vec2 cell;
  float scale;
  int columns;
  Vec2 spacing;
};

// Grid look for a button count; more buttons get smaller cells and more columns. With 5 * level +
// 15 buttons the steps fall after levels 5, 9, 13 and 17: level 5 has 40 buttons in 5 columns,
// level 6 has 45 in 6.
GridShape ShapeFor(int buttons) {
  if (buttons <= 40) return {{50, 50}, 0.5f, 5, {15, 15}};
  if (buttons <= 60) return {{40, 40}, 0.5f, 6, {13, 13}};
  if (buttons <= 80) return {{35, 35}, 0.45f, 7, {13, 13}};
  if (buttons <= 100) return {{30, 30}, 0.4f, 8, {13, 13}};
  return {{29, 29}, 0.35f, 9, {9, 9}};
}

void ShowNumber(OddNumberButton& b) {
  if (Text* t = b.NumberButton.get()) t->text = std::to_string(b._Number);
}

}  // namespace

void OddNumberController::Awake() { instance = Handle<OddNumberController>(this); }

void OddNumberController::Start() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  gm->Score = 0;
  play->isTimeMode = true;
  // Level 1 gives 13 seconds, level 10 gives 40.
  play->GameTime = 3.f * float(gm->Level) + 10.f;
  gm->TimeRemain = play->GameTime;
  InitOddNumberGame();
}

void OddNumberController::InitOddNumberGame() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  ListOddNumebr.clear();
  if (gm->Level > 20) gm->Level = 20;
  const int L = gm->Level;
  Target = L + 4;
  int t = Target;
  switch (Random::Range(1, 4)) {
    case 1:
      NumberOder = 9, NumberChange = 6;
      break;
    case 2:
      NumberOder = 1, NumberChange = 7;
      break;
    default:
      NumberOder = 3, NumberChange = 8;
      break;
  }
  const int N = 5 * L + 15;
  const GridShape shape = ShapeFor(N);
  for (int i = 0; i < N; ++i) {
    OddNumberButton* b = CreateOddNumberButton();
    if (GridLayoutGroup* grid = gridlayoutGroup.get()) {
      grid->cellSize = shape.cell;
      if (b) b->gameObject().localScale = {shape.scale, shape.scale, 1};
      grid->constraintCount = shape.columns;
      grid->spacing = shape.spacing;
    }
    if (!b) continue;
    b->gameObject().name = "Button_" + std::to_string(i);
    ListOddNumebr.emplace_back(b);
    int q = Random::Range(1, 4);
    // A draw of 1 places a target while there are some left, and the last four cells take
    // leftovers whatever they draw. At level 1 (20 buttons, 5 targets), if cells 0 to 15 place
    // none, cells 16 to 19 take four and t ends at 1, so Target becomes 4.
    if (t > 0 && (i >= N - 4 || q == 1)) {
      b->_Number = NumberOder;
      ShowNumber(*b);
      b->IsClick = true;
      --t;
    } else {
      b->_Number = NumberChange;
      b->IsClick = false;
      ShowNumber(*b);
    }
  }
  // Unlucky draws can leave fewer targets on the board than asked for; count
  // only those placed, or the level could never be won.
  Target -= t;
  if (Text* c = ClickOnNumber.get()) c->text = "Click on number: " + std::to_string(NumberOder);
  // Has to follow the correction of Target, or the label would count targets that are not on the
  // board.
  ChangeRemaining();
}

OddNumberButton* OddNumberController::CreateOddNumberButton() {
  GameObject* tmpl = ButtonTemplate.get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, Holder.get(), false);
  copy.localPosition = Vec3::Zero();
  copy.SetActive(true);
  return copy.GetComponent<OddNumberButton>();
}

void OddNumberController::ChangeRemaining() {
  if (Text* r = RemainingText.get()) r->text = "Remaining: " + std::to_string(Target);
}

void OddNumberController::Update() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  // A level that has already ended is not failed by the clock.
  if (!play->isGameEnded && gm->TimeRemain <= 0) {
    EndLevel(false);
  }
}

void OddNumberController::Fields(FieldVisitor& v) {
  MG_FIELD(v, ListOddNumebr);
  MG_FIELD(v, Target);
  MG_FIELD(v, NumberOder);
  MG_FIELD(v, NumberChange);
  MG_FIELD(v, ButtonTemplate);
  MG_FIELD(v, Holder);
  MG_FIELD(v, gridlayoutGroup);
  MG_FIELD(v, RemainingText);
  MG_FIELD(v, ClickOnNumber);
}

}  // namespace mg
