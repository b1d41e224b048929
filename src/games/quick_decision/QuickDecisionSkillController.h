#pragma once

// Quick Decision's controller: the sliding cards, the same-or-not answers, the clock and the
// level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Quick Decision: cards slide in one after another; for each new card the
// player says whether it shows the same picture as the card before it. Every
// right answer scores 10 and refills the clock to 10 seconds; a wrong answer
// or a time-out loses; 5 x level right answers win.
class QuickDecisionSkillController : public Component {
  MG_COMPONENT(QuickDecisionSkillController)
 public:
  Handle<Text> Score;
  int _score = 0;
  // Sprite names of the card pictures; equal names are the same picture.
  std::vector<std::string> ImageDcision;
  // The card that has just arrived repeats the one before it.
  bool IsSame = false;
  // The card in the centre, and the waiting card that slides in next.
  Handle<Image> Image_1;
  Handle<Image> Image_2;
  Handle<GameObject> ButtonSame;
  Handle<GameObject> ButtonNotSame;
  // Right answers still needed.
  int Target = 0;
  int ScoreTarget = 0;

  // Seconds every card after the first one gets.
  static constexpr float kCardTime = 10;
  // Where the incoming card waits, and where the judged card leaves to.
  static constexpr Vec3 kWaitingPlace{450, 0, 0};
  static constexpr Vec3 kLeavingPlace{-1500, 40, 0};

  void InitGame();
  void ConverseScore();
  void PlayAnim(bool IsFirst);
  void SameButton();
  void NotSameButton();

  void Start() override { InitGame(); }
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Answer(bool right);
  std::string DrawPicture() const;
};

}  // namespace mg
