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
class SpeedMovingPrompt : public Component {
  MG_COMPONENT(SpeedMovingPrompt)
 public:
  Handle<Text> Headline;
  Handle<Text> Detail;

  void LateUpdate() override {
    SpeedMovingController* c = SpeedMovingController::instance.get();
    if (!c) return;
    Set(Headline, c->IsNoMoving ? "Tap the fastest chicken!" : "Watch the chickens run");
    Set(Detail, c->IsNoMoving ? "One tap decides" : "Which one is the fastest?");
  }
  void Fields(FieldVisitor& v) override {
    MG_FIELD(v, Headline);
    MG_FIELD(v, Detail);
  }

 private:
  static void Set(Handle<Text>& h, const char* text) {
    if (Text* t = h.get(); t && t->text != text) t->text = text;
  }
};

struct Breed {
  const char* name;
  const char* sprite;
  float rotateSpeed;
};

GameObject& MakeChickenTemplate(Scene& scene, GameObject& parent, const Breed& breed) {
  GameObject& chicken = scene.CreateObject(breed.name, &parent);
  chicken.layer = LayerMask::NameToLayer(GameConsts::LAYER_ITEM);
  SpriteRenderer& look = chicken.AddComponent<SpriteRenderer>();
  look.sprite = breed.sprite;
  look.size = {kChickenSize, kChickenSize};
  look.sortingLayerName = "Item";
  // The body, a little generous: a tap at the edge of a running bird counts.
  CircleCollider2D& body = chicken.AddComponent<CircleCollider2D>();
  body.radius = 0.6f;
  body.isTrigger = true;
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

  Image& pill = ui::MakeImage(canvas, "InstructionPanel", "white_round", {0, -380}, {600, 104});
  pill.raycastTarget = false;
  Text& headline = ui::MakeText(pill.gameObject(), "Instruction", "", {0, -20}, {570, 50}, 38,
                                theme::kTextTitle);
  headline.bold = true;
  headline.bestFit = true;
  Text& detail = ui::MakeText(pill.gameObject(), "InstructionDetail", "", {0, 25}, {570, 36}, 28,
                              theme::kTextMuted);
  detail.bold = true;
  SpeedMovingPrompt& prompt = pill.gameObject().AddComponent<SpeedMovingPrompt>();
  prompt.Headline = Handle<Text>(headline);
  prompt.Detail = Handle<Text>(detail);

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
    controller.Chicken.push_back(Handle<GameObject>(MakeChickenTemplate(scene, templates, b)));

  AddGamePlayController(scene, gameCanvas);
  AddResultPopups(scene);
}

}  // namespace mg
