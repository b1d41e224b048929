#include "games/multitasking/MultiTasking.h"

#include <string>

#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GameMessageManager.h"
#include "shell/GameSteps.h"
#include "shell/PopupControllerComplete.h"
#include "shell/PopupFail.h"
#include "shell/TapFeedback.h"

namespace mg {
namespace {

// Hides hearts from the end of the list: with 2 left of 3, entries 0 and 1 stay and entry 2 goes.
// The second bound guards against a list shorter than the slot count.
void ShowHearts(std::vector<Handle<GameObject>>& hearts, int slots, int left) {
  for (int i = 0; i < slots && i < int(hearts.size()); ++i) SetShown(hearts[size_t(i)], i < left);
}

}  // namespace

void MultiTasking::Start() {
  if (ZelAds* ads = ZelAds::instance.get()) ads->ShowBanner();
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = 0;
  OnClickLevel();
}

void MultiTasking::OnClickLevel() {
  GameManager* gm = GameManager::Instance.get();
  // Without a GameManager nothing is set up, and _isGameOver keeps its initial true, so the clocks
  // in Update stay still.
  if (!gm) return;
  const int L = gm->Level;
  Log::Info("MultiTasking ------ level = " + std::to_string(L));
  // Level 3 needs 50 * 3 + 150 = 300 points, which is 30 right answers.
  targetScore = 50 * L + 150;
  // Must be set before Init, whose first questions are drawn from _gameLevel.
  _gameLevel = L;
  Init();
}

void MultiTasking::Init() {
  _gameScore = 0;
  _curGameTime = 0;
  _curTimeBot = 0;
  _curHpBot = _hpBot;
  _curHpTop = _hpTop;
  _curTimeTop = 0;
  NextMath(true);
  NextMath(false);
  SetShown(gameOverPanel, false);
  SetShown(winPanel, false);
  SetShown(topBar, true);
  SetShown(gamePanel, true);
  UpdateHpBot(3);
  UpdateHpTop(3);
  if (ScrollRect* s = levelScroll.get()) s->gameObject().SetActive(false);
  ShowScore();
  if (Text* t = gameTimeText.get()) t->text = "Time: " + std::to_string(int(_curGameTime));
  // Lets Update run the clocks, now that the questions and hearts are in place.
  _isGameOver = false;
}

MultiTasking::Question MultiTasking::RandomMath() const {
  const int L = _gameLevel;
  Question q;
  // The upper bound is excluded: at level 2 both numbers lie between 4 and 19.
  q.a = Random::Range(2 * L, 10 * L);
  q.b = Random::Range(2 * L, 10 * L);
  // Half of the questions get an offset, from -15 to 14 at level 2. The draw can also give 0, so
  // true proposals are slightly more common than false ones.
  if (Random::Range(0, 2) == 1) q.c = Random::Range(-(5 * L + 5), 5 * L + 5);
  // Division only where it comes out whole (b is never 0: at least 2L).
  q.op = (q.b != 0 && q.a % q.b == 0) ? Random::Range(0, 4) : Random::Range(0, 3);
  return q;
}

std::string MultiTasking::SumText(const Question& q) {
  // Indexed by op, so the order must match the cases in TrueResult.
  static const char* const kOps[] = {" + ", " - ", " * ", " / "};
  return std::to_string(q.a) + kOps[q.op] + std::to_string(q.b);
}

int MultiTasking::TrueResult(const Question& q) {
  switch (q.op) {
    case 0:
      return q.a + q.b;
    case 1:
      return q.a - q.b;
    case 2:
      return q.a * q.b;
    default:
      return q.b != 0 ? q.a / q.b : 0;
  }
}

// Replaces the question of one half and clears its selected answer to -1, which lets it time out
// again. The clock is left to the callers. For "12 + 7" with an offset of -2 the proposal reads
// "17?" and _result is 1, meaning False is the right button.
void MultiTasking::NextMath(bool _isTop) {
  const Question q = RandomMath();
  const int r = TrueResult(q);
  Text* math = (_isTop ? mathTextTop : mathTextBot).get();
  Text* result = (_isTop ? resultTextTop : resultTextBot).get();
  (_isTop ? _selectedResultTop : _selectedResultBot) = -1;
  if (math) math->text = SumText(q);
  (_isTop ? _resultTop : _resultBot) = q.c != 0 ? 1 : 0;
  if (result) result->text = std::to_string(r + q.c) + "?";
}

void MultiTasking::OnClickTrue(int _num) { Answer(_num, 0); }

void MultiTasking::OnClickFalse(int _num) { Answer(_num, 1); }

// `selected` is 0 for True and 1 for False: right when it equals the half's
// _result (1 when the proposal is false).
void MultiTasking::Answer(int _num, int selected) {
  // 0 means the top half; any other number means the bottom one.
  const bool top = _num == 0;
  // Comes before NextMath, which would replace the _result this tap is judged by. The names built
  // here, such as "TrueTop", must match the buttons made by the scene.
  ShowTap(gameObject().scene()->Find(std::string(selected == 0 ? "True" : "False") +
                                     (top ? "Top" : "Bot")),
          (top ? _resultTop : _resultBot) == selected, 10);
  (top ? _selectedResultTop : _selectedResultBot) = selected;
  if ((top ? _resultTop : _resultBot) != selected) {
    // The question stays, and no longer times out.
    if (top)
      UpdateHpTop(_curHpTop - 1);
    else
      UpdateHpBot(_curHpBot - 1);
  } else {
    (top ? _curTimeTop : _curTimeBot) = 0;
    // The game's own score and the shared one go up together; the first is what GameOver compares
    // with the target.
    _gameScore += 10;
    if (GameManager* gm = GameManager::Instance.get()) gm->Score += 10;
    NextMath(top);
  }
  ShowScore();
}

void MultiTasking::ShowScore() {
  if (Text* t = scoreText.get())
    t->text = "Score: " + std::to_string(_gameScore) + " / " + std::to_string(targetScore);
}

void MultiTasking::UpdateHpTop(int _hp) {
  _curHpTop = _hp;
  // The hearts are not redrawn at zero, as GameOver and Win both hide the panel that holds them.
  if (_hp <= 0) {
    GameOver();
    return;
  }
  ShowHearts(heartsTop, _hpTop, _hp);
}

void MultiTasking::UpdateHpBot(int _hp) {
  _curHpBot = _hp;
  if (_hp <= 0) {
    GameOver();
    return;
  }
  ShowHearts(heartsBot, _hpBot, _hp);
}

void MultiTasking::Update() {
  // Checked before _isGameOver so that the back key also works after a win.
  if (Input::GetKeyUp(KeyCode::Escape)) {
    SceneManager::LoadScene("HomeScene");
    return;
  }
  if (_isGameOver) return;
  const float dt = Time::deltaTime();
  _curGameTime += dt;
  _curTimeTop += dt;
  _curTimeBot += dt;
  // The bar fills up as time passes: 2.5 of 10 seconds gives 0.25.
  if (Image* bar = innerTimeTop.get()) bar->fillAmount = _curTimeTop / _timeTop;
  if (Image* bar = innerTimeBot.get()) bar->fillAmount = _curTimeBot / _timeBot;
  // A selected result other than -1 means a wrong answer has already cost a heart for this
  // question, so it does not cost a second one by running out.
  if (_curTimeTop >= _timeTop && _selectedResultTop == -1) {
    // The heart goes before the clock is reset: if it was the last one, the fail popup's
    // TimeRanOut check needs to see the clock still full.
    UpdateHpTop(_curHpTop - 1);
    _curTimeTop = 0;
    NextMath(true);
  }
  if (_curTimeBot >= _timeBot && _selectedResultBot == -1) {
    UpdateHpBot(_curHpBot - 1);
    _curTimeBot = 0;
    NextMath(false);
  }
  if (Text* t = gameTimeText.get()) t->text = "Time: " + std::to_string(int(_curGameTime));
}

void MultiTasking::GameOver() {
  // The score counts only now, when a half is out of hearts; reaching the target earlier does not
  // stop play. At level 3, 300 points win and 290 lose.
  if (_gameScore >= targetScore) {
    Win();
    return;
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->Score = _gameScore;
  ShowResultPopup(false);
  SetShown(gamePanel, false);
}

void MultiTasking::Win() {
  // A level ends once: both halves can lose their last heart in one frame.
  if (_isGameOver) return;
  // Read and compared, never changed: no score record is kept.
  const int best = PlayerPrefs::GetInt(MULTITASKING_SCORE_AT_LEVEL, 0);
  if (best > _gameScore) PlayerPrefs::SetInt(MULTITASKING_SCORE_AT_LEVEL, best);
  _isGameOver = true;
  SetShown(topBar, false);
  SetShown(gamePanel, false);
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->Score = _gameScore;
  ShowResultPopup(true);
  const int s = PlayerPrefs::GetInt(GameConsts::MULTITASKING_LV_MAX, 0);
  if (gm && s + 1 >= gm->Level) {
    PlayerPrefs::SetInt(MULTITASKING_UNLOCKED_LEVEL, s + 1);
    PlayerPrefs::SetInt(GameConsts::MULTITASKING_LV_MAX, s + 1);
  }
  PlayerPrefs::Save();
}

void MultiTasking::Fields(FieldVisitor& v) {
  MG_FIELD(v, winPanel);
  MG_FIELD(v, gameOverPanel);
  MG_FIELD(v, gamePanel);
  MG_FIELD(v, topBar);
  MG_FIELD(v, levelScroll);
  MG_FIELD(v, scoreText);
  MG_FIELD(v, gameTimeText);
  MG_FIELD(v, targetScore);
  MG_FIELD(v, heartsTop);
  MG_FIELD(v, heartsBot);
  MG_FIELD(v, innerTimeTop);
  MG_FIELD(v, innerTimeBot);
  MG_FIELD(v, mathTextTop);
  MG_FIELD(v, mathTextBot);
  MG_FIELD(v, resultTextTop);
  MG_FIELD(v, resultTextBot);
  MG_FIELD(v, _hpTop);
  MG_FIELD(v, _hpBot);
  MG_FIELD(v, _curHpTop);
  MG_FIELD(v, _curHpBot);
  MG_FIELD(v, _timeTop);
  MG_FIELD(v, _timeBot);
  MG_FIELD(v, _curTimeTop);
  MG_FIELD(v, _curTimeBot);
  MG_FIELD(v, _resultTop);
  MG_FIELD(v, _resultBot);
  MG_FIELD(v, _selectedResultTop);
  MG_FIELD(v, _selectedResultBot);
  MG_FIELD(v, _curGameTime);
  MG_FIELD(v, _gameLevel);
  MG_FIELD(v, _gameScore);
  MG_FIELD(v, _isGameOver);
}

}  // namespace mg
