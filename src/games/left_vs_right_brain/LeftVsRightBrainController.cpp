#include "games/left_vs_right_brain/LeftVsRightBrainController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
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

using ColorImage = LeftVsRightBrainController::ColorImage;

// Entry i names ColorImage value i + 1, so this order must follow the enum.
const char* const kWords[6] = {"Red", "Green", "Blue", "Black", "White", "Yellow"};

}  // namespace

std::string ColorImageName(ColorImage c) {
  switch (c) {
    case ColorImage::NONE:
      return "NONE";
    case ColorImage::RED:
      return "RED";
    case ColorImage::GREEN:
      return "GREEN";
    case ColorImage::BLUE:
      return "BLUE";
    case ColorImage::BLACK:
      return "BLACK";
    case ColorImage::WHITE:
      return "WHITE";
    case ColorImage::YELLOW:
      return "YELLOW";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

void LeftVsRightBrainController::Awake() { instance = Handle<LeftVsRightBrainController>(this); }

void LeftVsRightBrainController::InitGameLeftVsRightBrain() {
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->ResetStatus();
  IsAnswer = false;
  if (GamePlayController* play = GamePlayController::instance.get())
    play->GameTime = float(TimePlayGame);
  if (gm) gm->TimeRemain = float(TimePlayGame);
  _score = 0;
  if (gm) gm->Score = 0;
  // Level 2 gives 2 * 5 + 5 = 15 right answers, shown by ConverseScore as 150 points; without a
  // GameManager the level counts as 0.
  Target = (gm ? gm->Level : 0) * 5 + 5;
  ConverseScore(0);
  RefreshTextAndImage();
}

void LeftVsRightBrainController::ConverseScore(int a) {
  if (Text* t = Score.get())
    t->text = "Score: " + std::to_string(a * 10) + " / " + std::to_string(Target * 10);
}

void LeftVsRightBrainController::RefreshTextAndImage() {
  const int r = Random::Range(1, 7);
  const int k = Random::Range(0, int(ListImage.size()));
  // Same order as ListImage and ColorImage: one index k picks the sprite, the tint and, as k + 1,
  // the colour.
  const Color colors[6] = {_Red, _Green, _Blue, _Black, _White, _Yellow};
  Image* picture = GridImage.get();
  if (picture && k < int(ListImage.size())) picture->sprite = ListImage[size_t(k)];
  if (k >= 0 && k < 6) {
    if (picture) picture->color = colors[k];
    _color = ColorImage(k + 1);
  }
  std::vector<std::string> words(std::begin(kWords), std::end(kWords));
  Text* word = TextMain.get();

  // IsAnswer still belongs to the previous question here, so a forced match comes only after a
  // mismatch or at the start of a game. With r from 1 to 6, that is one chance in three.
  if (r <= 2 && !IsAnswer) {
    // A forced match: the word names the picture's colour; the ink stays.
    if (word && k >= 0 && k < 6) word->text = words[size_t(k)];
    IsAnswer = true;
    return;
  }

  int j = Random::Range(0, 6);
  // The word already on screen is taken out and the draw repeated over the five left, so this path
  // always changes the word.
  if (word && word->text == words[size_t(j)]) {
    words.erase(words.begin() + j);
    j = Random::Range(0, 5);
  }
  const std::string& chosen = words[size_t(j)];
  if (word) word->text = chosen;

  const int m = Random::Range(0, int(ListImage.size()));
  // The ink is never white: it would vanish on the light panel.
  const Color inks[6] = {_Red, _Green, _Blue, _Black, _Black, _Yellow};
  if (word && m >= 0 && m < 6) word->color = inks[m];

  // Looks in kWords, not words, because an erased entry shifts the later ones. For BLUE (3),
  // kWords[2] is "Blue", but with "Red" erased words[2] would be "Black". A random draw can also
  // produce a match.
  IsAnswer = _color != ColorImage::NONE && chosen == kWords[int(_color) - 1];
}

void LeftVsRightBrainController::Button_True() { Answer(true); }

void LeftVsRightBrainController::Button_False() { Answer(false); }

void LeftVsRightBrainController::Answer(bool saysMatch) {
  ShowTap(gameObject().scene()->Find(saysMatch ? "Button_True" : "Button_False"),
          IsAnswer == saysMatch, 10);
  if (IsAnswer != saysMatch) {
    MarkAnswer(gameObject().scene()->Find(IsAnswer ? "Button_True" : "Button_False"));
    MarkGameEnded();
    ShowResultPopup(false);
    return;
  }
  GameManager* gm = GameManager::Instance.get();
  if (_score < Target) {
    ++_score;
    if (gm) gm->Score = _score * 10;
    ConverseScore(_score);
    RefreshTextAndImage();
    if (gm) gm->TimeRemain = float(TimePlayGame);
    return;
  }
  Log::Info("Left vs right brain -- win at score " + std::to_string(_score * 10));
  MarkGameEnded();
  PlayerPrefs::SetInt(GameConsts::TRUE_COLOR_LV_MAX,
                      PlayerPrefs::GetInt(GameConsts::TRUE_COLOR_LV_MAX) + 1);
  ShowResultPopup(true);
}

void LeftVsRightBrainController::Update() {
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->TimeRemain <= 0) {
    MarkGameEnded();
    ShowResultPopup(false);
  }
}

void LeftVsRightBrainController::Fields(FieldVisitor& v) {
  MG_DUMPED(v, _color, ColorImageName(_color));
  MG_FIELD(v, _Red);
  MG_FIELD(v, _Green);
  MG_FIELD(v, _Blue);
  MG_FIELD(v, _Black);
  MG_FIELD(v, _White);
  MG_FIELD(v, _Yellow);
  MG_FIELD(v, TextMain, AsText);
  MG_FIELD(v, TimePlayGame);
  MG_FIELD(v, Score, AsText);
  MG_FIELD(v, ListImage);
  MG_FIELD(v, GridImage, AsSprite);
  MG_FIELD(v, Target);
  MG_FIELD(v, _score);
  MG_FIELD(v, IsAnswer);
}

}  // namespace mg
