#include "games/left_vs_right_brain/LeftVsRightBrainScene.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "games/left_vs_right_brain/LeftVsRightBrainController.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// A dark outline behind the word: yellow ink on the light panel reads only
// with it. Follows the word's text every frame.
class WordOutline : public Component {
  MG_COMPONENT(WordOutline)
 public:
  Handle<Text> source;
  void LateUpdate() override {
    Text* src = source.get();
    Text* self = gameObject().GetComponent<Text>();
    if (src && self) self->text = src->text;
  }
  void Fields(FieldVisitor& v) override { MG_COPY_ONLY(v, source); }
};

// Shared by the word and its outline copies; with different sizes their letters would not line up.
constexpr float kWordFontSize = 104;

}  // namespace

void BuildLeftVsRightBrainScene(Scene& scene) {
  GameCanvas gameCanvas = MakeGameCanvas(scene, "Left vs Right Brain");
  GameObject& canvas = *gameCanvas.canvas;

  // Left empty here; ConverseScore fills it when the game is set up.
  Text& score = ui::MakeText(canvas, "Score", "", {0, -392}, {600, 50}, 38, theme::kTextTitle);
  score.bold = true;
  Text& question = style::Body(canvas, "Question", "Does the word name the picture's colour?",
                               {0, -340}, {640, 40}, 28);
  question.color = theme::kTextMuted;
  question.wrap = false;
  question.bestFit = true;

  // White and yellow pictures need a darker card behind them.
  Image& card =
      ui::MakeImage(canvas, "PictureCard", "white_round", {0, -120}, {380, 380}, theme::kWordCard);
  card.raycastTarget = false;
  Image& picture =
      ui::MakeImage(card.gameObject(), "GridImage", "shape_circle", {0, 0}, {300, 300});
  picture.raycastTarget = false;
  picture.preserveAspect = true;

  Image& wordPanel = ui::MakeImage(canvas, "WordPanel", "panel", {0, 190}, {560, 190});
  wordPanel.raycastTarget = false;
  const Vec2 wordCentre{0, -6};
  const Vec2 wordSize{520, 140};
  std::vector<Text*> outline;
  // Four offsets of 3 along the axes and four diagonals of (2, 2), about 2.8 long, give an outline
  // of nearly even thickness. The copies are made before the word so that it is drawn on top of
  // them.
  for (Vec2 d : {Vec2{-3, 0}, Vec2{3, 0}, Vec2{0, -3}, Vec2{0, 3}, Vec2{-2, -2}, Vec2{2, -2},
                 Vec2{-2, 2}, Vec2{2, 2}}) {
    Text& o = ui::MakeText(wordPanel.gameObject(), "WordOutline", "", wordCentre + d, wordSize,
                           kWordFontSize, theme::kTextDark);
    o.bold = true;
    outline.push_back(&o);
  }
  Text& word = ui::MakeText(wordPanel.gameObject(), "TextMain", "", wordCentre, wordSize,
                            kWordFontSize, theme::kWordBlack);
  word.bold = true;
  // The link has to wait until the word exists, as it is created after its copies.
  for (Text* o : outline) o->gameObject().AddComponent<WordOutline>().source = Handle<Text>(word);

  // The scene puts the play controller in time mode, so it may set up first;
  // its level cap then holds before the target is taken from the level.
  GamePlayController& play = AddGamePlayController(scene, gameCanvas);
  play.isTimeMode = true;

  GameObject& controllerObj = scene.CreateObject("LeftVsRightBrainController");
  LeftVsRightBrainController& c = controllerObj.AddComponent<LeftVsRightBrainController>();
  c._Red = theme::kWordRed;
  c._Green = theme::kWordGreen;
  c._Blue = theme::kWordBlue;
  c._Black = theme::kWordBlack;
  c._White = theme::kWordWhite;
  c._Yellow = theme::kWordYellow;
  // The controller uses one index for sprite and colour, so the circle is always red, the square
  // green, and so on to the yellow hexagon. Keep six entries: a shorter list would leave the last
  // colours undrawn.
  c.ListImage = {"shape_circle", "shape_square", "shape_triangle",
                 "shape_star",   "shape_heart",  "shape_hexagon"};
  c.TimePlayGame = kLeftVsRightBrainSecondsPerQuestion;
  c.TextMain = Handle<Text>(word);
  c.Score = Handle<Text>(score);
  c.GridImage = Handle<Image>(picture);

  // The clicks hold a handle, not a reference, and do nothing once the controller is gone.
  Handle<LeftVsRightBrainController> h(c);
  // The object names matter: Answer looks up "Button_True" and "Button_False" in the scene to show
  // the tap feedback.
  style::LabelButton(canvas, "Button_True", "button_green", "Yes", {-150, 420}, {270, 120},
                     "glyph_tick", 44)
      .SetOnClick("Button_True", [h] {
        if (auto* ctl = h.get()) ctl->Button_True();
      });
  style::LabelButton(canvas, "Button_False", "button_red", "No", {150, 420}, {270, 120},
                     "glyph_cross", 44)
      .SetOnClick("Button_False", [h] {
        if (auto* ctl = h.get()) ctl->Button_False();
      });

  AddResultPopups(scene);
}

}  // namespace mg
