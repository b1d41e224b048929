#pragma once

// Word Memory's controller: the rising words, the two questions and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Ui.h"

namespace mg {

class WordPefabs;

// Word Memory: 2 x level + 2 words rise through the screen one after another;
// then the game asks twice whether a word was among them. Two right answers
// win, one wrong answer loses. No time limit.
class WordMemoryChallenge : public Component {
  MG_COMPONENT(WordMemoryChallenge)
 public:
  // The word pool; every word shown is taken out of it.
  std::vector<std::string> ListWord;
  // Inactive template of one word item (a text mesh with WordPefabs).
  Handle<GameObject> WordTemplate;
  Handle<GameObject> Holder;
  Handle<Text> Question_Text;
  Handle<GameObject> Text_1;
  Handle<GameObject> Text_2;
  Handle<GameObject> Button_Yes;
  Handle<GameObject> Button_No;

  static constexpr float kShowWait = 0.5f;
  static constexpr float kRise = 20;
  static constexpr float kRiseTime = 3.5f;
  static constexpr float kAfterStream = 4;
  static constexpr float kNextQuestionDelay = 0.2f;
  static constexpr Vec3 kWordScale{0.004f, 0.004f, 1};

  // Words shown for a level, and where word i starts, in world units.
  static int WordCount(int level) { return 2 * level + 2; }
  static Vec3 StartPlace(int i) { return {i % 2 == 0 ? -3.5f : -1.5f, -8.f - 3.f * float(i / 2), 0}; }

  void InitGame();
  Routine RunAim();
  void TextQuestProcess();
  WordPefabs* CreateWords();
  void YesButton();
  void NoButton();

  const std::vector<std::string>& wordQuest() const { return WordQuest; }
  bool isTrue() const { return IsTrue; }
  int turn() const { return Turn; }

  void Start() override { InitGame(); }
  void Fields(FieldVisitor& v) override;

 private:
  void Answer(bool right);

  std::vector<std::string> WordQuest;
  bool IsTrue = false;
  int Turn = 0;
};

}  // namespace mg
