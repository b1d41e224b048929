#include "games/concentration/ConcentrationScene.h"

#include "games/concentration/ChickenController.h"
#include "games/concentration/ConcentrationController.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Canvas pixels per world unit: the wandering area (x in [-5, 5], y in
// [-6, 6]) plus half a chicken on every side fits between the instruction
// and the banner (from canvas y 1167).
constexpr float kPixelsPerUnit = 60;
// Canvas y of the world origin.
constexpr float kOriginCanvasY = 762;
constexpr float kChickenSize = 1.5f;

// The instruction follows the game: remember the target, follow it once it
// looks like the others, tap it once the flock stops.
class ConcentrationPrompt : public TwoLinePrompt {
  MG_COMPONENT(ConcentrationPrompt)
 public:
  void LateUpdate() override {
    ConcentrationController* c = ConcentrationController::instance.get();
    if (!c) return;
    GameObject* target = c->TargetObject.get();
    SpriteRenderer* look = target ? target->GetComponent<SpriteRenderer>() : nullptr;
    if (c->IsStopFly) {
      Set(Headline, "Tap the chicken you followed!");
      Set(Detail, "One tap decides");
    } else if (look && look->sprite == c->ChickenWhite) {
      Set(Headline, "Follow it with your eyes");
      Set(Detail, "Now it looks like the others");
    } else {
      Set(Headline, "Remember the orange chicken");
      Set(Detail, "Soon it will look like the others");
    }
  }
};

GameObject& MakeChicken(Scene& scene, GameObject& parent, const char* name, const char* sprite,
                        int sortingOrder) {
  GameObject& chicken = MakeChickenTemplate(scene, parent, name, sprite, kChickenSize);
  chicken.GetComponent<SpriteRenderer>()->sortingOrder = sortingOrder;
  chicken.AddComponent<ChickenController>();
  return chicken;
}

}  // namespace

void BuildConcentrationScene(Scene& scene) {
  WorldView view;
  view.pixelsPerUnit = kPixelsPerUnit;
  view.originCanvasY = kOriginCanvasY;
  view.field = "chicken_field";
  view.fieldSize = {11.4f, 13.4f};
  WorldGameCanvas gameCanvas = MakeWorldGameCanvas(scene, "Concentration", view);
  GameObject& canvas = *gameCanvas.canvas;

  InstructionLines lines = MakeInstructionLines(canvas, 640);
  ConcentrationPrompt& prompt = lines.pill->gameObject().AddComponent<ConcentrationPrompt>();
  prompt.Headline = Handle<Text>(*lines.headline);
  prompt.Detail = Handle<Text>(*lines.detail);

  // Templates live under an inactive parent: active themselves, so their
  // copies are, but never on the field.
  GameObject& templates = scene.CreateObject("ChickenTemplates");
  templates.SetActive(false);

  GameObject& controllerObj = scene.CreateObject("ConcentrationController");
  ConcentrationController& controller = controllerObj.AddComponent<ConcentrationController>();
  controller.Chicken_1 =
      Handle<GameObject>(MakeChicken(scene, templates, "Chicken_1", "chicken_white", 0));
  // Drawn over the ordinary chickens, as it starts in front of them.
  controller.Chicken_2 =
      Handle<GameObject>(MakeChicken(scene, templates, "Chicken_2", "chicken_target", 1));
  controller.ChickenWhite = "chicken_white";
  controller.touchInputMask = LayerMask::GetMask({GameConsts::LAYER_ITEM});

  // No clock: the tap has no time limit, and the time bar is hidden.
  AddGamePlayController(scene, gameCanvas).isTimeMode = false;
  AddResultPopups(scene);
}

}  // namespace mg
