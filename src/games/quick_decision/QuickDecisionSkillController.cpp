#include "games/quick_decision/QuickDecisionSkillController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GamePlayController.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"

namespace mg {
namespace {

void SetShown(const Handle<GameObject>& obj, bool shown) {
  if (GameObject* o = obj.get()) o->SetActive(shown);
}

void ShowResult(bool won) {
  GameMessageManager* m = GameMessageManager::Instance.get();
  if (!m) return;
  if (won)
    m->ShowPopup(m->popupComplete.get(), true, true);
  else
    m->ShowPopup(m->popupFail.get(), true, true);
}

void EndGame() {
  if (GamePlayController* play = GamePlayController::instance.get()) play->isGameEnded = true;
}

}  // namespace

void QuickDecisionSkillController::InitGame() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  play->isTimeMode = true;
  gm->TimeRemain = play->GameTime;
  gm->Score = 0;
  _score = 0;
  SetShown(ButtonSame, false);
  SetShown(ButtonNotSame, false);
  Target = gm->Level * 5;
  ScoreTarget = gm->Level * 50;
  ConverseScore();
  if (Image* a = Image_1.get()) a->sprite = DrawPicture();
  if (Image* b = Image_2.get()) b->sprite = DrawPicture();
  Tween::DelayedCall(gameObject(), 0.7f, [this] { PlayAnim(true); });
}

void QuickDecisionSkillController::ConverseScore() {
  if (Text* t = Score.get())
    t->text = "Score : " + std::to_string(_score) + " / " + std::to_string(ScoreTarget);
}

void QuickDecisionSkillController::PlayAnim(bool IsFirst) {
  Image* one = Image_1.get();
  Image* two = Image_2.get();
  if (!one || !two) return;
  IsSame = one->sprite == two->sprite;
  Tween::MoveLocal(one->gameObject(), kLeavingPlace, 0.5f);
  Tween::Move(two->gameObject(), one->gameObject().position(), 0.5f)
      .SetEase(Ease::InOutQuad)
      .OnComplete([this, IsFirst] {
        Image* centre = Image_1.get();
        Image* waiting = Image_2.get();
        if (!centre || !waiting) return;
        centre->sprite = waiting->sprite;
        waiting->gameObject().localPosition = kWaitingPlace;
        centre->gameObject().localPosition = Vec3::Zero();
        if (IsFirst) {
          SetShown(ButtonSame, true);
          SetShown(ButtonNotSame, true);
        }
        // After a differing pair, one time in three the next card repeats
        // this one, so that "same" comes up often enough.
        int r = Random::Range(1, 7);
        if (r <= 2 && !IsSame)
          waiting->sprite = centre->sprite;
        else
          waiting->sprite = DrawPicture();
      });
}

void QuickDecisionSkillController::SameButton() { Answer(IsSame); }

void QuickDecisionSkillController::NotSameButton() { Answer(!IsSame); }

void QuickDecisionSkillController::Answer(bool right) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (!right) {
    gm->Score = _score;
    EndGame();
    ShowResult(false);
    return;
  }
  _score += 10;
  ConverseScore();
  --Target;
  if (Target > 0) {
    gm->TimeRemain = kCardTime;
    PlayAnim(false);
    return;
  }
  EndGame();
  int b = PlayerPrefs::GetInt(GameConsts::MEMORY_BACK_LV_MAX, 0);
  if (b + 1 >= gm->Level) PlayerPrefs::SetInt(GameConsts::MEMORY_BACK_LV_MAX, b + 1);
  gm->Score = _score;
  ShowResult(true);
}

void QuickDecisionSkillController::Update() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  if (gm->TimeRemain <= 0 && !play->isGameEnded) {
    play->isGameEnded = true;
    gm->Score = _score;
    ShowResult(false);
  }
}

std::string QuickDecisionSkillController::DrawPicture() const {
  if (ImageDcision.empty()) return "";
  return ImageDcision[size_t(Random::Range(0, int(ImageDcision.size())))];
}

void QuickDecisionSkillController::Remap(const CloneMap& map) {
  Score = RemapHandle(Score, map);
  Image_1 = RemapHandle(Image_1, map);
  Image_2 = RemapHandle(Image_2, map);
  ButtonSame = RemapHandle(ButtonSame, map);
  ButtonNotSame = RemapHandle(ButtonNotSame, map);
}

void QuickDecisionSkillController::Dump(nlohmann::json& out) const {
  // Widgets as what they show, other objects by name.
  auto sprite = [](const Handle<Image>& h) -> nlohmann::json {
    if (Image* i = h.get()) return i->sprite;
    return nullptr;
  };
  auto name = [](const Handle<GameObject>& h) -> nlohmann::json {
    if (GameObject* o = h.get()) return o->name;
    return nullptr;
  };
  out["Score"] = Score ? nlohmann::json(Score->text) : nlohmann::json(nullptr);
  out["_score"] = _score;
  out["ImageDcision"] = ImageDcision;
  out["IsSame"] = IsSame;
  out["Image_1"] = sprite(Image_1);
  out["Image_2"] = sprite(Image_2);
  out["ButtonSame"] = name(ButtonSame);
  out["ButtonNotSame"] = name(ButtonNotSame);
  out["Target"] = Target;
  out["ScoreTarget"] = ScoreTarget;
}

}  // namespace mg
