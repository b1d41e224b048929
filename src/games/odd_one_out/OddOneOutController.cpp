#include "games/odd_one_out/OddOneOutController.h"

#include <algorithm>
#include <string>

#include "games/odd_one_out/ImageButton.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {

// Two more pictures per level, up to 32 from level 15 on. Level 1 gives 4 pictures in 2 columns,
// level 8 gives 18 in 4 columns, and level 12 gives 26 in 5.
OddOneOutController::Layout OddOneOutController::LayoutFor(int level) {
  const int n = std::min(2 * level + 2, 32);
  if (n <= 8) return {n, {120, 120}, 2};
  if (n <= 16) return {n, {90, 90}, 4};
  if (n <= 24) return {n, {80, 80}, 4};
  return {n, {65, 65}, 5};
}

// Points at the member itself, so no list is copied; null for an index outside 0 to 11.
// CreateImage dereferences the result unchecked and relies on drawing within that range.
std::vector<std::string>* OddOneOutController::Category(int c) {
  std::vector<std::string>* all[kCategories] = {&Bomb,  &Message, &Cup,   &Headphone,
                                                &Heart, &Key,     &Medal, &Note,
                                                &Radio, &Shield,  &Sofa,  &Telephone};
  return c >= 0 && c < kCategories ? all[c] : nullptr;
}

void OddOneOutController::Start() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  gm->Score = 0;
  play->isTimeMode = true;
  play->GameTime = kTime;
  gm->TimeRemain = kTime;
  Round = 0;
  CreateImage();
  ShowScore();
}

void OddOneOutController::CreateImage() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  ListImageObj.clear();
  const Layout layout = LayoutFor(gm->Level);
  // Starts at 1 because element 0 is the odd picture; drawing 0 would make all the pictures alike.
  const int v = Random::Range(1, 5);
  const int c = Random::Range(0, kCategories);
  if (GridLayoutGroup* grid = _gridlayoutGroup.get()) {
    grid->cellSize = layout.cell;
    grid->constraintCount = layout.columns;
  }
  const std::vector<std::string>& pictures = *Category(c);
  GameObject* tmpl = ImageTemplate.get();
  // Art with fewer than five pictures cannot make a fair board.
  if (!tmpl || pictures.size() < 5) {
    Log::Error("OddOneOut: category " + std::to_string(c) + " has " +
               std::to_string(pictures.size()) + " pictures, 5 needed");
    return;
  }
  defaultImage = pictures[0];
  for (int i = 0; i < layout.pictures; ++i) {
    GameObject* p = CreatePicture(*tmpl, Vec3::One());
    p->name = "Image_" + std::to_string(i);
    if (Image* img = p->GetComponent<Image>()) img->sprite = pictures[size_t(v)];
    ListImageObj.emplace_back(p);
  }
  const int k = Random::Range(0, layout.pictures);
  GameObject* odd = ListImageObj[size_t(k)].get();
  // This copy already shows the look-alike, so its sprite is overwritten; IsKey then makes a tap
  // on it count as right.
  if (Image* img = odd->GetComponent<Image>()) img->sprite = defaultImage;
  if (ImageButton* b = odd->GetComponent<ImageButton>()) b->IsKey = true;
}

GameObject* OddOneOutController::CreatePicture(GameObject& tmpl, Vec3 scale) {
  GameObject& copy = Instantiate(tmpl, Holder.get(), false);
  copy.localPosition = Vec3::Zero();
  copy.localScale = scale;
  copy.SetActive(true);
  return &copy;
}

void OddOneOutController::ShowScore() {
  GameManager* gm = GameManager::Instance.get();
  if (Text* t = Score.get(); t && gm)
    t->text = "Score: " + std::to_string(gm->Score) + " / " +
              std::to_string(kBoards * kPointsPerBoard);
}

void OddOneOutController::Solved() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  ++Round;
  gm->Score += kPointsPerBoard;
  ShowScore();
  if (Round < kBoards) {
    // CreateImage clears the handles but does not destroy the objects, so without this loop the
    // solved board would stay under Holder beside the new one.
    for (const Handle<GameObject>& p : ListImageObj) Destroy(p.get());
    ListImageObj.clear();
    CreateImage();
    return;
  }
  MarkGameEnded();
  RaiseLevelRecord(GameConsts::ODD_ONE_OUT_LV_MAX);
  ShowResultPopup(true);
}

void OddOneOutController::Update() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  // A level already decided (the third board solved) is not failed afterwards.
  if (play->isGameEnded || gm->TimeRemain > 0) return;
  EndLevel(false);
}

void OddOneOutController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Bomb);
  MG_FIELD(v, Message);
  MG_FIELD(v, Cup);
  MG_FIELD(v, Headphone);
  MG_FIELD(v, Heart);
  MG_FIELD(v, Key);
  MG_FIELD(v, Medal);
  MG_FIELD(v, Note);
  MG_FIELD(v, Radio);
  MG_FIELD(v, Shield);
  MG_FIELD(v, Sofa);
  MG_FIELD(v, Telephone);
  MG_FIELD(v, defaultImage);
  MG_FIELD(v, Round);
  MG_FIELD(v, Holder);
  MG_FIELD(v, ImageTemplate);
  MG_FIELD(v, ListImageObj);
  MG_FIELD(v, _gridlayoutGroup);
  MG_FIELD(v, Score);
}

}  // namespace mg
