#pragma once

// Left vs Right Brain's controller: picture, word and ink, the answers, the question clock and the
// level's end.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

namespace mg {

// Left vs Right Brain: a tinted picture and a colour word in some ink; the
// player answers whether the word names the picture's colour (the ink never
// counts). Each right answer brings a new question and restarts the clock; a
// wrong answer or a time-out loses.
class LeftVsRightBrainController : public Component {
  MG_COMPONENT(LeftVsRightBrainController)
 public:
  enum class ColorImage {
    NONE = 0,
    RED = 1,
    GREEN = 2,
    BLUE = 3,
    BLACK = 4,
    WHITE = 5,
    YELLOW = 6
  };

  static inline Handle<LeftVsRightBrainController> instance;
  ColorImage _color = ColorImage::NONE;
  Color _Red, _Green, _Blue, _Black, _White, _Yellow;
  Handle<Text> TextMain;
  int TimePlayGame = 0;
  Handle<Text> Score;
  // Sprite names; index k is the picture of colour k + 1.
  std::vector<std::string> ListImage;
  Handle<Image> GridImage;
  int Target = 0;
  int _score = 0;
  bool IsAnswer = false;

  void InitGameLeftVsRightBrain();
  void ConverseScore(int a);
  void RefreshTextAndImage();
  void Button_True();
  void Button_False();

  void Awake() override;
  void Start() override { InitGameLeftVsRightBrain(); }
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Answer(bool saysMatch);
};

// "RED" for ColorImage::RED.
std::string ColorImageName(LeftVsRightBrainController::ColorImage c);

}  // namespace mg
