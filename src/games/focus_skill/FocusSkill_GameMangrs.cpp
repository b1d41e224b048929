#include "games/focus_skill/FocusSkill_GameMangrs.h"

#include <algorithm>
#include <string>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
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

// Fades to the given colour in 0.2 s; the 0.1 s fade back to white is started from the first
// tween's completion, so the two run in sequence.
void Flash(Image& bg, Color to) {
  GameObject& o = bg.gameObject();
  Tween::Color(o, to, 0.2f).OnComplete([&o] { Tween::Color(o, Color::White(), 0.1f); });
}

}  // namespace

void FocusSkill_GameMangrs::Start() {
  IsClickThisNumber = false;
  IsStartGame = false;
  OnClickLevel();
  if (ZelAds* ads = ZelAds::instance.get()) ads->ShowBanner();
}

// The stored value is the highest level open in this game, and a first run seeds it with 1. An
// open level sets the round's length to 5 seconds per level plus 15: level 1 lasts 20 s, level 10
// lasts 65 s.
void FocusSkill_GameMangrs::OnClickLevel() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  const int level = gm->Level;
  int a = PlayerPrefs::GetInt(GameConsts::NUMBER_TAP_LV_MAX, 0);
  if (a == 0) {
    PlayerPrefs::SetInt(GameConsts::NUMBER_TAP_LV_MAX, 1);
    a = 1;
  }
  if (_curLevel == 0) _curLevel = 1;
  if (a >= level) {
    _curLevel = level;
    _maxGameTime = float(level) * 5 + 15;
    Init();
    return;
  }
  // Opened for another game at a level this game has not opened: no set-up,
  // and no start; the note tells the player, the back key leaves.
  SetShown(startButton, false);
  SetShown(lockedNote, true);
}

void FocusSkill_GameMangrs::Init() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  SetShown(timerBar, true);
  SetShown(gameOverPanel, false);
  SetShown(gamePanel, false);
  SetShown(preGamePanel, true);
  SetShown(startButton, true);
  SetShown(lockedNote, false);
  _hp = 3;
  if (Image* fill = innerSlider.get()) fill->fillAmount = 1;
  if (Text* t = gameTimeText.get()) t->text = std::to_string(int(_maxGameTime));
  for (auto& h : hearts) SetShown(h, true);
  _number = Random::Range(0, 10);
  if (Text* t = textNumber.get()) t->text = std::to_string(_number);
  // Keeps Update from running the clocks while the pre-game panel is up; OnClickStart clears it.
  _isGameOver = true;
  if (ScrollRect* s = levelScroll.get()) s->gameObject().SetActive(false);
}

void FocusSkill_GameMangrs::OnClickStart() {
  SetShown(preGamePanel, false);
  SetShown(gamePanel, true);
  _countTap = 0;
  // Drawn from the same range as _number, so the number to avoid can come up, even as the first
  // one.
  _randomNumber = Random::Range(0, 10);
  _currentTime = 0;
  _maxTime = 1;
  IsStartGame = true;
  _isGameOver = false;
}

void FocusSkill_GameMangrs::Update() {
  // Tested before the game-over check, so the key also works on the pre-game panel, on a locked
  // level and after the round.
  if (Input::GetKeyUp(KeyCode::Escape)) {
    SceneManager::LoadScene("LevelSelectScene");
    return;
  }
  if (_isGameOver) return;
  UpdateUI();
  const float leftBefore = _maxGameTime - _curGameTime;
  _curGameTime += Time::deltaTime();
  GamePlayController::TickLastSeconds(leftBefore, _maxGameTime - _curGameTime);
  _currentTime += Time::deltaTime();
  // The number change comes before the win check: if both fall due in one frame, an untapped last
  // number can still cost the last heart and turn the win into a loss.
  if (_currentTime >= _maxTime) RandomNumber();
  // A fault in RandomNumber may have ended the game already.
  if (!_isGameOver && _curGameTime >= _maxGameTime) GameWin();
}

void FocusSkill_GameMangrs::UpdateUI() {
  if (Text* t = randomNumberText.get()) t->text = std::to_string(_randomNumber);
  if (Text* t = gameTimeText.get()) t->text = std::to_string(int(_maxGameTime - _curGameTime));
  if (Image* fill = innerSlider.get())
    fill->fillAmount = _maxGameTime > 0 ? std::min(_curGameTime / _maxGameTime, 1.f) : 1.f;
  for (size_t i = 0; i < hearts.size(); ++i) SetShown(hearts[i], int(i) < _hp);
}

void FocusSkill_GameMangrs::OnTapScreen() {
  if (IsClickThisNumber) return;
  IsClickThisNumber = true;
  _countTap += 1;
  // The tap is judged against the number on show; the points come either way.
  if (Text* n = randomNumberText.get()) ShowTap(&n->gameObject(), _randomNumber != _number, 10);
  ChangeColor();
  if (_randomNumber == _number) {
    _lastFault = kTappedTheNumberToAvoid;
    Wrong();
  }
}

void FocusSkill_GameMangrs::ChangeColor() {
  if (GameManager* gm = GameManager::Instance.get()) gm->Score += 10;
  Image* bg = gameBgImg.get();
  if (!bg) return;
  // Finishes a flash still under way before the next begins, so that two do not fight over the
  // background's colour.
  Tween::Complete(bg->gameObject());
  Flash(*bg, kFlashRight);
}

void FocusSkill_GameMangrs::Wrong() {
  if (Image* bg = gameBgImg.get()) Flash(*bg, kFlashWrong);
  if (_hp >= 1) _hp -= 1;
  // Refreshed here because Update stops calling UpdateUI once the game is over, and the last heart
  // would otherwise stay on show.
  UpdateUI();
  if (_hp <= 0) GameOver();
}

void FocusSkill_GameMangrs::RandomNumber() {
  IsClickThisNumber = false;
  if (_randomNumber != _number && _countTap <= 0) {
    _lastFault = kMissedANumber;
    Wrong();
  }
  UpdateUI();
  _countTap = 0;
  _randomNumber = Random::Range(0, 10);
  _currentTime = 0;
  _maxTime = 1;
}

void FocusSkill_GameMangrs::GameOver() {
  // IsStartGame is set only by OnClickStart, so a round that was never started cannot be ended.
  if (!IsStartGame) return;
  _isGameOver = true;
  SetShown(gamePanel, false);
  ShowResultPopup(false, false);
}

// Opens the next level only if the won level has reached LevelUnlock and the new value beats the
// stored one. Winning level 4 with both at 4 stores 5; winning level 2 with 6 stored changes
// nothing, as 3 is not above 6.
void FocusSkill_GameMangrs::GameWin() {
  if (!IsStartGame) return;
  _isGameOver = true;
  GameManager* gm = GameManager::Instance.get();
  // The scene is shared with games whose own record the level-select screen
  // published; a win never lowers this game's record.
  if (gm && _curLevel >= gm->LevelUnlock &&
      _curLevel + 1 > PlayerPrefs::GetInt(GameConsts::NUMBER_TAP_LV_MAX, 0))
    PlayerPrefs::SetInt(GameConsts::NUMBER_TAP_LV_MAX, _curLevel + 1);
  PlayerPrefs::Save();
  SetShown(gamePanel, false);
  ShowResultPopup(true, false);
}

void FocusSkill_GameMangrs::Fields(FieldVisitor& v) {
  MG_FIELD(v, gameBgImg);
  MG_FIELD(v, innerSlider);
  MG_FIELD(v, levelScroll);
  MG_FIELD(v, preGamePanel);
  MG_FIELD(v, timerBar);
  MG_FIELD(v, gamePanel);
  MG_FIELD(v, gameOverPanel);
  MG_FIELD(v, hearts);
  MG_FIELD(v, textNumber);
  MG_FIELD(v, gameTimeText);
  MG_FIELD(v, randomNumberText);
  MG_FIELD(v, startButton);
  MG_FIELD(v, lockedNote);
  MG_FIELD(v, _number);
  MG_FIELD(v, _hp);
  MG_FIELD(v, _randomNumber);
  MG_FIELD(v, _currentTime);
  MG_FIELD(v, _maxTime);
  MG_FIELD(v, _countTap);
  MG_FIELD(v, _curGameTime);
  MG_FIELD(v, _maxGameTime);
  MG_FIELD(v, _curLevel);
  MG_FIELD(v, IsClickThisNumber);
  MG_FIELD(v, IsStartGame);
  MG_FIELD(v, _isGameOver);
}

}  // namespace mg
