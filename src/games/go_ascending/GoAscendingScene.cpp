#include "games/go_ascending/GoAscendingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/go_ascending/Ball.h"
#include "games/go_ascending/GoAscendingController.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/PopupFail.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// A ball's diameter in world units before the level's scale (0.4 gives one unit).
constexpr float kBallSize = 2.5f;
// The heap's inner width in world units; the walls stand just outside it.
constexpr float kBoardHalfWidth = 3.4f;
// Top of the floor, in world units, before the online raise.
constexpr float kFloorTop = -5.8f;

// "Remember the numbers: 7" while the balls show them, from the time left;
// gone once the prompt takes its place.
class MemoriseCountdown : public Component {
  MG_COMPONENT(MemoriseCountdown)
 public:
  Handle<Text> Countdown;
  Handle<GameObject> Prompt;

  void LateUpdate() override {
    Text* t = Countdown.get();
    GameManager* gm = GameManager::Instance.get();
    if (!t || !gm) return;
    GameObject* prompt = Prompt.get();
    if (prompt && prompt->activeSelf()) {
      if (t->gameObject().activeSelf()) t->gameObject().SetActive(false);
      return;
    }
    const int seconds = std::max(0, int(std::ceil(gm->TimeRemain)));
    t->text = "Remember the numbers: " + std::to_string(seconds);
  }
  void Fields(FieldVisitor& v) override {
    MG_FIELD(v, Countdown);
    MG_FIELD(v, Prompt);
  }
};

GameObject& MakeBallTemplate(Scene& scene, GameObject& parent) {
  GameObject& ball = scene.CreateObject("Ball", &parent);
  ball.layer = LayerMask::NameToLayer(GameConsts::LAYER_ITEM);
  SpriteRenderer& face = ball.AddComponent<SpriteRenderer>();
  face.sprite = "ball_blue";
  face.size = {kBallSize, kBallSize};
  face.sortingLayerName = "Item";
  // The round face is 58 of the sprite's 64 half-units.
  CircleCollider2D& body = ball.AddComponent<CircleCollider2D>();
  body.radius = kBallSize / 2 * 58 / 64;
  body.friction = 0.15f;
  // Unturned, the numbers stay upright, and the heap comes to rest instead
  // of rolling on.
  ball.AddComponent<Rigidbody2D>().freezeRotation = true;
  Button& button = ball.AddComponent<Button>();

  GameObject& number = scene.CreateObject("Number_text", &ball);
  number.localPosition = {0, -0.04f * kBallSize, 0};
  TextMesh& text = number.AddComponent<TextMesh>();
  text.characterSize = 0.36f * kBallSize;
  text.bold = true;
  text.color = theme::kTextLight;
  text.sortingLayerName = "Item";
  text.sortingOrder = 1;

  Ball& b = ball.AddComponent<Ball>();
  b.Number_text = Handle<TextMesh>(text);
  b.ImageBall = Handle<SpriteRenderer>(face);
  b.BallButton = Handle<Button>(button);
  return ball;
}

}  // namespace

void BuildGoAscendingScene(Scene& scene) {
  WorldGameCanvas gameCanvas = MakeWorldGameCanvas(scene, "Go Ascending", WorldView{});
  GameObject& canvas = *gameCanvas.canvas;

  Text& score =
      ui::MakeText(canvas, "_score", "Score: 0", {0, -400}, {400, 44}, 32, theme::kTextDark);
  score.bold = true;
  Image& pill = ui::MakeImage(canvas, "PromptPanel", "white_round", {0, -328}, {560, 80});
  pill.raycastTarget = false;
  Text& prompt =
      ui::MakeText(pill.gameObject(), "_target", "", {0, 0}, {540, 64}, 46, theme::kTextTitle);
  prompt.bold = true;
  Text& countdown = ui::MakeText(pill.gameObject(), "MemoriseCountdown", "", {0, 0}, {500, 64}, 36,
                                 theme::kTextDark);
  countdown.bold = true;
  countdown.bestFit = true;
  MemoriseCountdown& readout = pill.gameObject().AddComponent<MemoriseCountdown>();
  readout.Countdown = Handle<Text>(countdown);
  readout.Prompt = Handle<GameObject>(prompt.gameObject());

  // The walls keep the heap on the board; the online raise of the floor lifts it by one ball.
  GameObject& floor = AddHeapBounds(scene, kBoardHalfWidth, kFloorTop);

  GameObject& holder = scene.CreateObject("Holder");

  // The template lives under an inactive parent: active itself, so its
  // copies are, but never on the board.
  GameObject& templates = scene.CreateObject("BallTemplates");
  templates.SetActive(false);

  GameObject& controllerObj = scene.CreateObject("GoAscendingController");
  GoAscendingController& controller = controllerObj.AddComponent<GoAscendingController>();
  GameObject& ball = MakeBallTemplate(scene, templates);
  controller.Ball = Handle<GameObject>(ball);
  controller.Holder = Handle<GameObject>(holder);
  controller.GreenBall = "ball_green";
  controller._score = Handle<Text>(score);
  controller._target = Handle<Text>(prompt);
  controller.ColliderBottom = Handle<GameObject>(floor);
  controller.touchInputMask = LayerMask::GetMask({GameConsts::LAYER_ITEM});

  GamePlayController& play = AddGamePlayController(scene, gameCanvas);
  play.isTimeMode = true;
  // The bar empties over the memorising time.
  play.GameTime = GoAscendingController::kMemoriseSeconds;
  ResultPopups popups = AddResultPopups(scene);
  // The countdown times only the memorising, and runs out before the first
  // tap: a level here is lost by a wrong tap, never by the clock.
  popups.fail->LostBecause = [] { return std::string(PopupFail::kWrongAnswer); };
}

}  // namespace mg
