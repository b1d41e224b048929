#pragma once

// Focus Skill's controller: the digits, the hearts, its own clock and back key, and the level's
// end.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Focus Skill: a digit is shown every second; tap once for every digit except
// the number to avoid. A tap on that number, or another digit passing
// untapped, costs one of three hearts. Surviving level x 5 + 15 seconds wins.
// Runs its own clock, banner request and back key (no GamePlayController).
class FocusSkill_GameMangrs : public Component {
  MG_COMPONENT(FocusSkill_GameMangrs)
 public:
  static constexpr const char* FOCUS_SKILL_UNLOCKED_LEVEL = "FOCUS_SKILL_UNLOCKED_LEVEL";

  Handle<Image> gameBgImg;
  Handle<Image> innerSlider;
  Handle<ScrollRect> levelScroll;
  Handle<GameObject> preGamePanel;
  Handle<GameObject> timerBar;
  Handle<GameObject> gamePanel;
  Handle<GameObject> gameOverPanel;
  std::vector<Handle<GameObject>> hearts;
  Handle<Text> textNumber;
  Handle<Text> gameTimeText;
  Handle<Text> randomNumberText;
  // Shown in place of the start button when the chosen level is not open in
  // this game's own record (the scene is shared with two other games).
  Handle<GameObject> startButton;
  Handle<GameObject> lockedNote;

  int _number = 0;
  int _hp = 3;
  int _randomNumber = 0;
  float _currentTime = 0;
  float _maxTime = 1;
  float _countTap = 0;
  float _curGameTime = 0;
  float _maxGameTime = 20;
  int _curLevel = 0;
  bool IsClickThisNumber = false;
  bool IsStartGame = false;
  // The clock is stopped: before the start, after the end, and when the
  // set-up was skipped.
  bool _isGameOver = true;

  // Why the last heart went, as the fail popup tells it.
  static constexpr const char* kTappedTheNumberToAvoid = "Tapped the number to avoid";
  static constexpr const char* kMissedANumber = "Missed a number";
  const char* _lastFault = kTappedTheNumberToAvoid;

  static constexpr Color kFlashRight{0, 1, 0, 1};
  static constexpr Color kFlashWrong{1, 0, 0, 1};

  void OnClickLevel();
  void Init();
  void Restart() { Init(); }
  void OnClickStart();
  void OnTapScreen();
  void RandomNumber();
  void Wrong();
  void ChangeColor();
  void GameOver();
  void GameWin();
  void UpdateUI();

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
