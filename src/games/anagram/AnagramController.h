#pragma once

// Anagram's controller: the rounds, the right option, the score and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Anagram: a jumbled string and four options; the option holding the same
// characters in sorted order is right. Ten right answers in a row win, a
// wrong one loses, and so does letting a question's countdown run out.
class AnagramController : public Component {
  MG_COMPONENT(AnagramController)
 public:
  Handle<Text> TargetScore;
  Handle<Text> Round;
  Handle<Text> Question;
  Handle<Text> Answer_1, Answer_2, Answer_3, Answer_4;
  // The pieces strings are built from.
  std::vector<std::string> ListString;

  static constexpr int kMaxLevel = 15;
  static constexpr int kQuestions = 10;

  void InitGame();
  void CreateString(int Target);
  // The characters of s in ascending order of their code values.
  static std::string Alphabetize(const std::string& s);
  std::string FindString(int Target) const;
  void ResetTime();
  void CheckingWinLose();
  void Answer_1_Button() { Answer(0); }
  void Answer_2_Button() { Answer(1); }
  void Answer_3_Button() { Answer(2); }
  void Answer_4_Button() { Answer(3); }

  // Which option (0 to 3) holds the right answer now; -1 before the first question.
  int RightOption() const;
  int score() const { return _TargetScore; }
  int pieces() const { return Target; }

  void Start() override { InitGame(); }
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Answer(int option);
  Text* Option(int k) const;

  bool IsAnswer_1 = false, IsAnswer_2 = false, IsAnswer_3 = false, IsAnswer_4 = false;
  int Target = 0;
  int _TargetScore = 0;
};

}  // namespace mg
