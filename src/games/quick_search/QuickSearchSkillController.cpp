#include "games/quick_search/QuickSearchSkillController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/world/World.h"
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

// Only the text of 9 is padded; the tile's Number stays 9, and that is what taps are judged by.
std::string NumberText(int number) { return number == 9 ? "09" : std::to_string(number); }

// Scale of a tile when the board holds `count` of them; nullopt keeps the template's.
std::optional<float> TileScale(int count) {
  // With level x 5 + 5 tiles, level 7 has 40 and keeps the template's size, levels 8 to 12 have 45
  // to 65 and get 0.7, and level 13 with 70 gets 0.55.
  if (count >= 66) return 0.55f;
  if (count >= 41) return 0.7f;
  return std::nullopt;
}

}  // namespace

void QuickSearchSkillController::Awake() { instance = Handle<QuickSearchSkillController>(this); }

void QuickSearchSkillController::Start() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  SetShown(PopUpWrongHit, false);
  InitQuickSearchSkill();
  ZelAds* ads = ZelAds::instance.get();
  if (ads && ads->IsInternetConnection()) {
    // Room for the banner at the bottom.
    if (GameObject* floor = ColliderBottom.get()) floor->localPosition.y += 100;
    Log::Info("Quick search skill controller -- have internet");
  }
}

void QuickSearchSkillController::InitQuickSearchSkill() {
  ListGrid.clear();
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  gm->ResetStatus();
  if (gm->Level > kMaxLevel) gm->Level = kMaxLevel;
  if (GamePlayController* play = GamePlayController::instance.get()) {
    // Adds to GameTime in place, so this must run once per game: from a base of 30 seconds, level
    // 1 keeps 30 and level 4 gets 60.
    play->GameTime += float(gm->Level * 10 - 10);
    gm->TimeRemain = play->GameTime;
  }
  const int count = gm->Level * 5 + 5;
  const std::optional<float> scale = TileScale(count);
  for (int i = 0; i < count; ++i) {
    Grid* tile = CreateGrid();
    if (!tile) return;
    GameObject& obj = tile->gameObject();
    if (scale) obj.localScale = {*scale, *scale, 1};
    float x = Random::Range(-1.f, 1.f);
    float y = Random::Range(5.f, 12.f);
    obj.localPosition = {x, y, -0.1f * float(i)};
    if (TextMesh* text = tile->Text_Number.get()) text->text = NumberText(i + 1);
    tile->Number = i + 1;
    ListGrid.push_back(Handle<Grid>(tile));
  }
}

// Deals the templates in a cycle of eight: counter values 0 to 5 pick the template of that index,
// 6 and 7 both pick index 6, and 7 also resets the counter. So tiles 7 and 8 share a template and
// tile 9 starts again at index 0.
Grid* QuickSearchSkillController::CreateGrid() {
  const int c = color;
  color = c + 1;
  size_t index = 6;
  if (c + 1 >= 8)
    color = 0;
  else if (c <= 5)
    index = size_t(c);
  if (index >= GridTemplates.size()) return nullptr;
  GameObject* tmpl = GridTemplates[index].get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, Holder.get(), false);
  // Update accepts a hit only on an object with this name.
  copy.name = "Grid";
  copy.localPosition = Vec3::Zero();
  return copy.GetComponent<Grid>();
}

int QuickSearchSkillController::FindMaxValueInList() const {
  int best = 0;
  for (const Handle<Grid>& g : ListGrid)
    if (Grid* tile = g.get()) best = std::max(best, tile->Number);
  return best;
}

void QuickSearchSkillController::ShowTarget() {
  SetShown(PopUpWrongHit, true);
  if (Text* t = _NumberFind.get())
    t->text = "Wrong hit.Go Reverse... Blast: " + std::to_string(FindMaxValueInList());
}

void QuickSearchSkillController::ButtonGotIt() {
  SetShown(PopUpWrongHit, false);
}

void QuickSearchSkillController::Update() {
  GamePlayController* play = GamePlayController::instance.get();
  if (play && play->isGameEnded) return;
  // A press on a panel or button belongs to it, not to a tile behind it.
  if (Input::GetMouseButtonDown(0) &&
      !ui::IsPointerOverUi(Engine::Current(), Input::mousePosition())) {
    Vec3 world = CameraView::Main().ScreenToWorldPoint(Input::mousePosition());
    // A ray with no direction tests just the pressed point, and the mask limits it to the tiles'
    // layer.
    RaycastHit2D hit = Physics2D::Raycast(world.xy(), {0, 0}, 20, touchInputMask);
    if (hit && hit.collider->gameObject().name == "Grid") {
      if (Grid* tile = hit.collider->gameObject().GetComponent<Grid>()) {
        OnTileTapped(*tile);
        // Skips the time check for this frame, so a penalty that drives the clock below zero is
        // acted on in a later one.
        return;
      }
    }
  }
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->TimeRemain <= 0) EndWithFail();
}

void QuickSearchSkillController::OnTileTapped(Grid& tile) {
  GameManager* gm = GameManager::Instance.get();
  if (tile.Number != FindMaxValueInList()) {
    if (gm) gm->TimeRemain -= kWrongTapPenalty;
    ShowWrongTap(&tile.gameObject());
    ShowTarget();
    return;
  }
  if (gm) gm->Score += 10;
  ShowRightTap(&tile.gameObject(), 10);
  // Off the list at once, so the next highest number can be tapped while this tile is still
  // shrinking.
  std::erase_if(ListGrid, [&tile](const Handle<Grid>& g) { return g.get() == &tile; });
  if (ListGrid.empty()) {
    // The result popup is smaller than the wrong-hit panel, which would show round it.
    SetShown(PopUpWrongHit, false);
    MarkGameEnded();
    // This game raises its record on every win, whatever the level.
    PlayerPrefs::SetInt(GameConsts::NUMBER_POP_LV_MAX,
                        PlayerPrefs::GetInt(GameConsts::NUMBER_POP_LV_MAX) + 1);
    ShowResultPopup(true);
  }
  GameObject& obj = tile.gameObject();
  // The handle lets the completion find out whether the tile still exists when the shrink ends.
  Handle<GameObject> handle(obj);
  Tween::Scale(obj, Vec3::Zero(), kShrinkSeconds).SetEase(Ease::InOutQuart).OnComplete([handle] {
    if (GameObject* o = handle.get()) Destroy(o);
  });
}

void QuickSearchSkillController::EndWithFail() {
  SetShown(PopUpWrongHit, false);
  EndLevel(false);
}

void QuickSearchSkillController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Holder);
  MG_FIELD(v, GridTemplates);
  MG_FIELD(v, touchInputMask);
  MG_FIELD(v, ListGrid, [](const Grid& tile) { return tile.Number; });
  MG_FIELD(v, PopUpWrongHit);
  MG_FIELD(v, ColliderBottom);
  MG_FIELD(v, _NumberFind, AsText);
  MG_FIELD(v, color);
}

}  // namespace mg
