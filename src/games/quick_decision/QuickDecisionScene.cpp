#include "games/quick_decision/QuickDecisionScene.h"

#include "games/quick_decision/QuickDecisionSkillController.h"
#include "platform/ui/Ui.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// The first card also covers the 0.7 s wait and the first slide before the
// answer buttons appear.
constexpr float kFirstCardTime = 12;
// Cards are drawn at 240 x 320 under a stage scaled by 1.25, so that the
// waiting place (x = 450) lies wholly off the right edge.
constexpr Vec2 kCardSize{240, 320};
constexpr float kStageScale = 1.25f;

}  // namespace

void BuildQuickDecisionScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Quick Decision");
  GameObject& ui = *canvas.canvas;

  Text& ask = ui::MakeText(ui, "Question", "Is this the same picture as the card before?",
                           {0, -378}, {640, 50}, 30, theme::kTextTitle);
  ask.bold = true;
  ask.bestFit = true;
  Text& score =
      ui::MakeText(ui, "Score", "Score : 0 / 0", {0, -318}, {520, 48}, 36, theme::kTextDark);
  score.bold = true;

  GameObject& stage = ui::MakeRect(ui, "Cards", {0, 40}, kCardSize);
  stage.localScale = {kStageScale, kStageScale, 1};
  // The arriving card draws over the leaving one.
  Image& centre = ui::MakeImage(stage, "Image_1", "card_back", {0, 0}, kCardSize);
  centre.raycastTarget = false;
  Image& waiting = ui::MakeImage(stage, "Image_2", "card_back",
                                 QuickDecisionSkillController::kWaitingPlace.xy(), kCardSize);
  waiting.raycastTarget = false;

  Button& same = style::LabelButton(ui, "ButtonSame", "button_green", "Same", {-170, 420},
                                    {310, 110}, "glyph_tick", 34);
  Button& notSame = style::LabelButton(ui, "ButtonNotSame", "button_red", "Not Same", {170, 420},
                                       {310, 110}, "glyph_cross", 34);

  // The play controller sets up first, so that the level is capped at 20
  // before the game reads it; time mode is on from the start for the bar.
  GamePlayController& play = AddGamePlayController(scene, canvas);
  play.isTimeMode = true;
  play.GameTime = kFirstCardTime;

  GameObject& controllerObj = scene.CreateObject("QuickDecisionSkillController");
  QuickDecisionSkillController& c = controllerObj.AddComponent<QuickDecisionSkillController>();
  c.Score = Handle<Text>(&score);
  for (int i = 1; i <= 8; ++i) c.ImageDcision.push_back("card_" + std::to_string(i));
  c.Image_1 = Handle<Image>(&centre);
  c.Image_2 = Handle<Image>(&waiting);
  c.ButtonSame = Handle<GameObject>(&same.gameObject());
  c.ButtonNotSame = Handle<GameObject>(&notSame.gameObject());
  same.SetOnClick("SameButton", [&c] { c.SameButton(); });
  notSame.SetOnClick("NotSameButton", [&c] { c.NotSameButton(); });

  AddResultPopups(scene);
}

}  // namespace mg
