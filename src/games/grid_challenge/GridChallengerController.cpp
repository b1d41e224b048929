#include "games/grid_challenge/GridChallengerController.h"

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {
namespace {

// Positions in GridImage, so they must match the order in which the scene lists the sprite names.
constexpr int kLit = 0;
constexpr int kPlain = 1;

}  // namespace

// Within each band the sequence grows by one cell per level, and a new band enlarges the grid
// while the sequence starts shorter again: level 3 asks for 5 of 9 cells, level 4 for 3 of 12,
// level 10 for 5 of 18. Levels below 1 count as 1.
GridChallengerController::Layout GridChallengerController::LayoutFor(int level) {
  const int L = level < 1 ? 1 : level;
  const Layout small{0, 0, 3, {100, 100}};
  const Layout big{0, 0, 4, {80, 80}};
  if (L <= 3) return {L + 2, 9, small.columns, small.cell};
  if (L <= 6) return {L - 1, 12, small.columns, small.cell};
  if (L <= 9) return {L - 3, 15, small.columns, small.cell};
  if (L <= 12) return {L - 5, 18, big.columns, big.cell};
  if (L <= 15) return {L - 8, 21, big.columns, big.cell};
  if (L <= 18) return {L - 11, 24, big.columns, big.cell};
  return {L - 13, 27, big.columns, big.cell};
}

void GridChallengerController::Start() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (GamePlayController* play = GamePlayController::instance.get()) play->isTimeMode = false;
  // The popups show the run-long score; clear what an earlier game left there.
  gm->Score = 0;
  TotalTimeAnim = 0;
  IsStartClick = false;
  ListGrid.clear();
  const Layout layout = LayoutFor(gm->Level);
  _Target = layout.target;
  if (GridLayoutGroup* grid = _gridLayoutGroup.get()) {
    grid->constraintCount = layout.columns;
    grid->cellSize = layout.cell;
  }
  if (GameObject* tmpl = CellTemplate.get()) {
    for (int j = 0; j < layout.cells; ++j) {
      GameObject& cell = Instantiate(*tmpl, Holder.get(), false);
      cell.localPosition = Vec3::Zero();
      cell.localScale = Vec3::One();
      // Tap identifies a cell by this name, so it has to equal the index stored in OrderID.
      cell.name = std::to_string(j);
      cell.SetActive(true);
      ListGrid.emplace_back(&cell);
    }
  }
  StartRoutine(*this, RunAnim());
  // Matches RunAnim's waits, one step of pause and one per cell: 3 cells give 3 x 0.5 + 0.5 = 2
  // seconds. Changing the waits there means changing this sum.
  TotalTimeAnim = float(_Target) * kStep + kStep;
  Tween::DelayedCall(gameObject(), TotalTimeAnim, [this] { IsStartClick = true; });
}

void GridChallengerController::SetFace(int cell, int face) {
  if (cell < 0 || size_t(cell) >= ListGrid.size() || size_t(face) >= GridImage.size()) return;
  GameObject* o = ListGrid[size_t(cell)].get();
  GridButton* b = o ? o->GetComponent<GridButton>() : nullptr;
  if (Image* img = b ? b->ImageGrid.get() : nullptr) img->sprite = GridImage[size_t(face)];
}

Routine GridChallengerController::RunAnim() {
  co_await WaitForSeconds{kStep};
  std::vector<int> pool;
  for (int i = 0; i < int(ListGrid.size()); ++i) pool.push_back(i);
  for (int n = 0; n < _Target && !pool.empty(); ++n) {
    const int a = Random::Range(0, int(pool.size()));
    // a is a position in the pool and b the cell found there; removing it below keeps a cell from
    // being drawn twice. With cells 0 to 8, drawing position 3 twice gives cell 3, then cell 4.
    const int b = pool[size_t(a)];
    OrderID.push_back(b);
    SetFace(b, kLit);
    co_await WaitForSeconds{kStep};
    SetFace(b, kPlain);
    pool.erase(pool.begin() + a);
  }
}

void GridChallengerController::Tap(GameObject& cell) {
  if (!IsStartClick) return;
  // Once the whole sequence is repeated there is no next cell; the win
  // popup is up and further taps change nothing.
  if (OrderID.empty()) return;
  if (cell.name != std::to_string(OrderID.front())) {
    ShowWrongTap(&cell);
    const int next = OrderID.front();
    if (next >= 0 && size_t(next) < ListGrid.size()) MarkAnswer(ListGrid[size_t(next)].get());
    EndLevel(false);
    return;
  }
  if (GridButton* b = cell.GetComponent<GridButton>())
    if (Image* img = b->ImageGrid.get(); img && !GridImage.empty()) img->sprite = GridImage[kLit];
  OrderID.erase(OrderID.begin());
  --_Target;
  ShowRightTap(&cell);
  if (GameObject* tmpl = TickTemplate.get()) {
    GameObject& tick = Instantiate(*tmpl, &cell, false);
    tick.localPosition = Vec3::Zero();
    tick.localScale = Vec3::One();
    tick.SetActive(true);
    Destroy(&tick, kTickTime);
  }
  if (_Target > 0) return;
  RaiseLevelRecord(GameConsts::MEMORY_GRID_LV_MAX);
  EndLevel(true);
}

void GridChallengerController::Fields(FieldVisitor& v) {
  MG_FIELD(v, GridImage);
  MG_FIELD(v, CellTemplate);
  MG_FIELD(v, TickTemplate);
  MG_FIELD(v, Holder);
  MG_FIELD(v, _gridLayoutGroup);
  MG_FIELD(v, _Target);
  MG_FIELD(v, IsStartClick);
  MG_FIELD(v, ListGrid);
  MG_FIELD(v, OrderID);
  MG_FIELD(v, TotalTimeAnim);
}

void GridButton::Awake() {
  if (Button* b = gameObject().GetComponent<Button>())
    b->SetOnClick("GridButton_Challenge", [this] { GridButton_Challenge(); });
}

void GridButton::GridButton_Challenge() {
  if (GridChallengerController* c = GridChallengerController::instance.get()) c->Tap(gameObject());
}

void GridButton::Fields(FieldVisitor& v) { MG_FIELD(v, ImageGrid); }

void GridPrompt::Update() {
  GridChallengerController* c = GridChallengerController::instance.get();
  Text* t = Line.get();
  if (!c || !t) return;
  // Polling means Tap and Start need not notify the prompt. Before tapping opens this is still the
  // full sequence length, since only Tap lowers it.
  const int left = c->_Target;
  if (!c->IsStartClick)
    t->text = "Watch the order: " + std::to_string(left) + " cells";
  else if (left > 0)
    t->text = "Now repeat it: " + std::to_string(left) + (left == 1 ? " cell" : " cells") + " to go";
  else
    t->text = "Well remembered!";
}

void GridPrompt::Fields(FieldVisitor& v) { MG_FIELD(v, Line); }

}  // namespace mg
