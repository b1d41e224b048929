#include "screens/LevelSelectController.h"

#include <nlohmann/json.hpp>

#include "games/GameCatalogue.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/settings/PlayerPrefs.h"
#include "screens/LevelButton.h"
#include "shell/GameManager.h"
#include "shell/Theme.h"

namespace mg {
namespace {

using GS = GameManager::GameState;
using State = LevelButton::ButtonState;

void Show(const Handle<GameObject>& h, bool shown) {
  if (GameObject* o = h.get()) o->SetActive(shown);
}

}  // namespace

void LevelSelectController::InitScene() {
  FindLvGame();
  FindMaxLevel();
  for (int i = 1; i <= Maxlevel; ++i) {
    LevelButton* b = CreateLevelButton("Level_" + std::to_string(i));
    if (!b) continue;
    if (Text* t = b->Level_text.get()) t->text = "Level " + std::to_string(i);
    b->level = i;
    const int h = HightestLevel;
    // With a record of 3 and 15 levels, 1 and 2 are cleared, 3 is current and 4 to 15 are locked.
    // A record above Maxlevel leaves every level cleared and none current.
    if (i < h) {
      b->buttonstate = State::UNOCK;
      Show(b->CupLock, false);
      Show(b->Cup, true);
      Show(b->Clear, true);
      Show(b->Lock, false);
    } else if (i == h) {
      b->buttonstate = State::LOADING;
      Show(b->CupLock, false);
      Show(b->Cup, true);
      Show(b->Clear, false);
      Show(b->Lock, false);
    } else {
      b->buttonstate = State::LOCK;
      Show(b->CupLock, true);
      Show(b->Cup, false);
      Show(b->Clear, false);
      Show(b->Lock, true);
    }
    ApplyLook(*b);
  }
}

void LevelSelectController::FindLvGame() {
  HightestLevel = 0;
  GameManager* gm = GameManager::Instance.get();
  if (gm) {
    const GameInfo& g = FindGame(gm->gamestate);
    if (g.tutorial >= 0) {
      // Runs before the read below, so a first visit already reads 1. An entry with a tutorial
      // index needs a recordKey too, because a std::string can't be made from null.
      InitLvMax(g.recordKey);
      HightestLevel = PlayerPrefs::GetInt(g.recordKey, 0);
      size_t k = size_t(g.tutorial);
      if (Text* t = _Tutorial_Main.get(); t && k < Tutorial_Main.size()) t->text = Tutorial_Main[k];
      if (Text* t = _Tutorial_Description.get(); t && k < Tutorial_Description.size())
        t->text = Tutorial_Description[k];
    } else if (g.recordKey) {
      // Games that open another game's scene: read, never create.
      HightestLevel = PlayerPrefs::GetInt(g.recordKey, 0);
    }
  }
  // Covers a missing manager, a game without a record and a record still at 0: level 1 stays
  // playable in each case.
  if (HightestLevel == 0) HightestLevel = 1;
  if (gm) gm->LevelUnlock = HightestLevel;
}

void LevelSelectController::FindMaxLevel() {
  GameManager* gm = GameManager::Instance.get();
  Maxlevel = gm ? FindGame(gm->gamestate).levels : 15;
}

LevelButton* LevelSelectController::CreateLevelButton(const std::string& name) {
  GameObject* tmpl = _LevelButton.get();
  if (!tmpl) return nullptr;
  GameObject& copy = Instantiate(*tmpl, LevelButtonParent.get(), false);
  copy.name = name;
  // The template is inactive, so its copy has to be switched on to show.
  copy.SetActive(true);
  return copy.GetComponent<LevelButton>();
}

void LevelSelectController::InitLvMax(const std::string& LVMAX) {
  // An absent record and a stored 0 look the same here and both become 1; other values are left
  // alone, so progress is never reset.
  if (PlayerPrefs::GetInt(LVMAX, 0) != 0) return;
  PlayerPrefs::SetInt(LVMAX, 1);
  PlayerPrefs::Save();
}

void LevelSelectController::ApplyLook(LevelButton& b) {
  Image* face = b.gameObject().GetComponent<Image>();
  Text* caption = b.Level_text.get();
  switch (b.buttonstate) {
    case State::UNOCK:
      if (face) face->sprite = "button_green";
      if (caption) caption->color = theme::kTextLight;
      break;
    case State::LOADING:
      if (face) face->sprite = "button_orange";
      if (caption) caption->color = theme::kTextLight;
      break;
    // Takes in NONE as well as LOCK, the two states that ignore a tap.
    default:
      // White would all but vanish on the grey face; dark text reads.
      if (face) face->sprite = "button_grey";
      if (caption) caption->color = theme::kTextDark;
      break;
  }
}

void LevelSelectController::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) SceneManager::LoadScene("HomeScene");
}

void LevelSelectController::Fields(FieldVisitor& v) {
  MG_FIELD(v, _LevelButton);
  MG_FIELD(v, LevelButtonParent);
  MG_FIELD(v, Tutorial_Main);
  MG_FIELD(v, Tutorial_Description);
  MG_FIELD(v, _Tutorial_Main);
  MG_FIELD(v, _Tutorial_Description);
  MG_FIELD(v, Maxlevel);
  MG_FIELD(v, HightestLevel);
}

}  // namespace mg
