#include "games/quick_decision/QuickDecisionSkillController.h"

#include <nlohmann/json.hpp>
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
  // Both goals describe the same finish at 10 points an answer: level 3 needs 15 right answers and
  // shows 150 as the score to reach.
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
  // Compare before the slide starts, because its completion overwrites the sprites.
  IsSame = one->sprite == two->sprite;
  Tween::MoveLocal(one->gameObject(), kLeavingPlace, 0.5f);
  Tween::Move(two->gameObject(), one->gameObject().position(), 0.5f)
      .SetEase(Ease::InOutQuad)
      .OnComplete([this, IsFirst] {
        Image* centre = Image_1.get();
        Image* waiting = Image_2.get();
        if (!centre || !waiting) return;
        // The centre object takes over the arrived picture and jumps back to the middle while the
        // other returns to its waiting place, so the same two objects serve card after card.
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

void QuickDecisionSkillController::SameButton() {
  // The tap feedback must read IsSame before Answer runs, since a right answer calls PlayAnim,
  // which sets IsSame for the next pair.
  ShowTap(ButtonSame.get(), IsSame, 10);
  Answer(IsSame);
}

void QuickDecisionSkillController::NotSameButton() {
  ShowTap(ButtonNotSame.get(), !IsSame, 10);
  Answer(!IsSame);
}

void QuickDecisionSkillController::Answer(bool right) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (!right) {
    gm->Score = _score;
    MarkAnswer((IsSame ? ButtonSame : ButtonNotSame).get());
    MarkGameEnded();
    ShowResultPopup(false);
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
  MarkGameEnded();
  RaiseLevelRecord(GameConsts::MEMORY_BACK_LV_MAX);
  gm->Score = _score;
  ShowResultPopup(true);
}

void QuickDecisionSkillController::Update() {
  GameManager* gm = GameManager::Instance.get();
  GamePlayController* play = GamePlayController::instance.get();
  if (!gm || !play) return;
  // Setting the flag along with the popup keeps later frames from opening it again.
  if (gm->TimeRemain <= 0 && !play->isGameEnded) {
    play->isGameEnded = true;
    gm->Score = _score;
    ShowResultPopup(false);
  }
}

std::string QuickDecisionSkillController::DrawPicture() const {
  if (ImageDcision.empty()) return "";
  return ImageDcision[size_t(Random::Range(0, int(ImageDcision.size())))];
}

void QuickDecisionSkillController::Fields(FieldVisitor& v) {
  MG_FIELD(v, Score, AsText);
  MG_FIELD(v, _score);
  MG_FIELD(v, ImageDcision);
  MG_FIELD(v, IsSame);
  MG_FIELD(v, Image_1, AsSprite);
  MG_FIELD(v, Image_2, AsSprite);
  MG_FIELD(v, ButtonSame);
  MG_FIELD(v, ButtonNotSame);
  MG_FIELD(v, Target);
  MG_FIELD(v, ScoreTarget);
}

}  // namespace mg
