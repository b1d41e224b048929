#include "games/speed_moving/SpeedMovingScene.h"

#include <string>

#include "games/speed_moving/ChickenMoving.h"
#include "games/speed_moving/SpeedMovingController.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Canvas pixels per world unit: the running area (x in [-5, 5], y in
// [-5.5, 5.5]) plus half a chicken on every side fills the width.
constexpr float kPixelsPerUnit = 62;
// Canvas y of the world origin: the field sits between the instruction and
// the banner (from canvas y 1167).
constexpr float kOriginCanvasY = 775;
constexpr float kChickenSize = 1.5f;

// The instruction follows the game: watch while they run, tap once they stop.
class SpeedMovingPrompt : public TwoLinePrompt {
  MG_COMPONENT(SpeedMovingPrompt)
 public:
  void LateUpdate() override {
    SpeedMovingController* c = SpeedMovingController::instance.get();
    if (!c) return;
    Set(Headline, c->IsNoMoving ? "Tap the fastest chicken!" : "Watch the chickens run");
    Set(Detail, c->IsNoMoving ? "One tap decides" : "Which one is the fastest?");
  }
};

struct Breed {
  const char* name;
  const char* sprite;
  float rotateSpeed;
};

GameObject& MakeChicken(Scene& scene, GameObject& parent, const Breed& breed) {
  GameObject& chicken = MakeChickenTemplate(scene, parent, breed.name, breed.sprite, kChickenSize);
  chicken.AddComponent<ChickenMoving>().rotateSpeed = breed.rotateSpeed;
  return chicken;
}

}  // namespace

void BuildSpeedMovingScene(Scene& scene) {
  WorldView view;
  view.pixelsPerUnit = kPixelsPerUnit;
  view.originCanvasY = kOriginCanvasY;
  view.field = "chicken_field";
  view.fieldSize = {11.4f, 12.4f};
  WorldGameCanvas gameCanvas = MakeWorldGameCanvas(scene, "Speed Moving", view);
  GameObject& canvas = *gameCanvas.canvas;

  InstructionLines lines = MakeInstructionLines(canvas, 600);
  SpeedMovingPrompt& prompt = lines.pill->gameObject().AddComponent<SpeedMovingPrompt>();
  prompt.Headline = Handle<Text>(*lines.headline);
  prompt.Detail = Handle<Text>(*lines.detail);

  GameObject& holder = scene.CreateObject("Holder");

  // Templates live under an inactive parent: active themselves, so their
  // copies are, but never on the field.
  GameObject& templates = scene.CreateObject("ChickenTemplates");
  templates.SetActive(false);
  const Breed breeds[] = {{"ChickenSpeckled", "sm_chicken_speckled", 5},
                          {"ChickenStriped", "sm_chicken_striped", 6},
                          {"ChickenCollared", "sm_chicken_collared", 4.5f}};

  GameObject& controllerObj = scene.CreateObject("SpeedMovingController");
  SpeedMovingController& controller = controllerObj.AddComponent<SpeedMovingController>();
  controller.Holder = Handle<GameObject>(holder);
  controller.touchInputMask = LayerMask::GetMask({GameConsts::LAYER_ITEM});
  for (const Breed& b : breeds)
    controller.Chicken.push_back(Handle<GameObject>(MakeChicken(scene, templates, b)));

  AddGamePlayController(scene, gameCanvas);
  AddResultPopups(scene);
}

}  // namespace mg
