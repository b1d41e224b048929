#pragma once

// Multitasking's controller: the two sums, their hearts and clocks, the score and the level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Multitasking: two sums at once, one in each half of the screen, each with a
// proposed result to judge True or False. Each half has three hearts and ten
// seconds per question; a wrong answer or a time-out costs a heart of that
// half, a right answer scores 10. When either half loses its last heart the
// game ends: won at the level's target score, lost below it. Runs its own
// clocks, banner request and back key (no GamePlayController).
class MultiTasking : public Component {
  MG_COMPONENT(MultiTasking)
 public:
  static constexpr const char* MULTITASKING_UNLOCKED_LEVEL = "MULTITASKING_UNLOCKED_LEVEL";
  static constexpr const char* MULTITASKING_SCORE_AT_LEVEL = "MULTITASKING_SCORE_AT_LEVEL";

  // A question: a op b, proposed as the true result plus c.
  struct Question {
    int a = 0, op = 0, b = 0, c = 0;
  };

  Handle<GameObject> winPanel;
  Handle<GameObject> gameOverPanel;
  Handle<GameObject> gamePanel;
  Handle<GameObject> topBar;
  Handle<ScrollRect> levelScroll;
  Handle<Text> scoreText;
  Handle<Text> gameTimeText;
  int targetScore = 0;
  std::vector<Handle<GameObject>> heartsTop;
  std::vector<Handle<GameObject>> heartsBot;
  Handle<Image> innerTimeTop;
  Handle<Image> innerTimeBot;
  Handle<Text> mathTextTop;
  Handle<Text> mathTextBot;
  Handle<Text> resultTextTop;
  Handle<Text> resultTextBot;

  int _hpTop = 3, _hpBot = 3;
  int _curHpTop = 0, _curHpBot = 0;
  float _timeTop = 10, _timeBot = 10;
  float _curTimeTop = 0, _curTimeBot = 0;
  int _resultTop = -1, _resultBot = -1;
  int _selectedResultTop = -1, _selectedResultBot = -1;
  float _curGameTime = 0;
  int _gameLevel = 0;
  int _gameScore = 0;
  bool _isGameOver = true;

  void OnClickTrue(int _num);
  void OnClickFalse(int _num);
  void OnClickLevel();
  void Restart() { Init(); }

  // The draw of a new question for the level being played.
  Question RandomMath() const;
  // "12 + 7" and the true result of a question.
  static std::string SumText(const Question& q);
  static int TrueResult(const Question& q);

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Init();
  void NextMath(bool _isTop);
  void UpdateHpTop(int _hp);
  void UpdateHpBot(int _hp);
  void Answer(int _num, int selected);
  void ShowScore();
  void GameOver();
  void Win();
};

}  // namespace mg
