#include "platform/core/Fields.h"
#include "platform/automation/DemoScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg::automation {
namespace {

// Counts clicks of the demo button and shows the count; the back key and focus
// changes are counted too so that the backends can be checked.
class DemoController : public Component {
  MG_COMPONENT(DemoController)
 public:
  Handle<Text> label;
  int clicks = 0;
  int backs = 0;
  int focusLost = 0;
  int focusGained = 0;

  void Click() {
    ++clicks;
    Refresh();
  }
  void Update() override {
    if (Input::GetKeyUp(KeyCode::Escape)) {
      ++backs;
      Refresh();
    }
  }
  void OnApplicationFocus(bool focus) override { ++(focus ? focusGained : focusLost); }
  void Refresh() {
    if (Text* t = label.get())
      t->text = "Clicks: " + std::to_string(clicks) + "   Back: " + std::to_string(backs);
  }
  void Fields(FieldVisitor& v) override {
    MG_COPY_ONLY(v, label);
    MG_FIELD(v, clicks);
    MG_FIELD(v, backs);
    MG_FIELD(v, focusLost);
    MG_FIELD(v, focusGained);
  }
};

void Build(Scene& scene) {
  GameObject& camObj = scene.CreateObject("Main Camera");
  camObj.AddComponent<Camera>().backgroundColor = Color::Hex(0xeaf2fb);

  // World: a floor with walls and a box that falls onto it.
  GameObject& floor = scene.CreateObject("Floor");
  floor.localPosition = {0, -4.5f, 0};
  floor.AddComponent<BoxCollider2D>().size = {7, 0.4f};
  auto& floorArt = floor.AddComponent<SpriteRenderer>();
  floorArt.sprite = "white_round";
  floorArt.size = {7, 0.4f};
  floorArt.color = Color::Hex(0x8a9bb0);
  // The walls are 0.2 wide, so their inner faces lie at -3.5 and 3.5, flush with the ends of the 7
  // wide floor. They have a collider but no sprite.
  for (float x : {-3.6f, 3.6f}) {
    GameObject& wall = scene.CreateObject("Wall");
    wall.localPosition = {x, 0, 0};
    wall.AddComponent<BoxCollider2D>().size = {0.2f, 12};
  }
  GameObject& box = scene.CreateObject("FallingBox");
  box.localPosition = {0.5f, 2, 0};
  box.localRotation = 20;
  box.AddComponent<BoxCollider2D>().size = {1, 1};
  box.AddComponent<Rigidbody2D>();
  auto& boxArt = box.AddComponent<SpriteRenderer>();
  boxArt.sprite = "tile_1";
  boxArt.size = {1, 1};

  GameObject& canvas = ui::MakeCanvas(scene);
  GameObject& controllerObj = scene.CreateObject("DemoController");
  auto& controller = controllerObj.AddComponent<DemoController>();

  ui::MakeText(canvas, "Title", "mindgym demo", {0, -560}, {640, 80}, 56, Color::Hex(0x233044))
      .bold = true;
  // Build does not call Refresh, so this starting text has to match the format Refresh writes,
  // spaces included.
  Text& label = ui::MakeText(canvas, "ClickLabel", "Clicks: 0   Back: 0", {0, -470}, {640, 60}, 36,
                             Color::Hex(0x233044));
  controller.label = Handle<Text>(label);

  Button& demo = ui::MakeButton(canvas, "DemoButton", "button_green", "Tap me", {0, -360},
                                {360, 100}, 40);
  Handle<DemoController> h(controller);
  demo.SetOnClick("Click", [h] {
    if (auto* c = h.get()) c->Click();
  });
  // No click handler is set here, so a tap on this button cannot change the count.
  ui::MakeButton(canvas, "DisabledButton", "button_blue", "Disabled", {0, -240}, {360, 100}, 40)
      .interactable = false;

  GameObject& grid = ui::MakeRect(canvas, "Grid", {0, -40}, {600, 240});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  // With four cells a row, a row takes 4 * 120 + 3 * 16 = 528 of the 600 width, and two rows take
  // 2 * 100 + 16 = 216 of the 240 height.
  layout.cellSize = {120, 100};
  layout.spacing = {16, 16};
  layout.constraintCount = 4;
  for (int i = 1; i <= 8; ++i) {
    Button& cell = ui::MakeButton(grid, "Cell_" + std::to_string(i), "button_orange",
                                  std::to_string(i), {0, 0}, {120, 100}, 44);
    cell.SetOnClick("Click", [h] {
      if (auto* c = h.get()) c->Click();
    });
  }

  Image& pulse = ui::MakeImage(canvas, "Pulse", "icon_star", {0, 220}, {120, 120});
  GameObject& pulseObj = pulse.gameObject();
  // A repeating scale tween, restarted from its completion callback.
  struct Pulser {
    // Each finished tween starts the opposite one, so the scale runs 1.25, 1.0, 1.25 and so on. A
    // handle that no longer finds its object ends the chain, as no new tween is started.
    static void Go(Handle<GameObject> o, bool up) {
      GameObject* g = o.get();
      if (!g) return;
      Tween::Scale(*g, up ? 1.25f : 1.0f, 0.6f).SetEase(Ease::InOutQuad).OnComplete([o, up] {
        Go(o, !up);
      });
    }
  };
  Handle<GameObject> pulseHandle(pulseObj);
  Tween::DelayedCall(pulseObj, 0, [pulseHandle] { Pulser::Go(pulseHandle, true); });
}

}  // namespace

void RegisterDemoScene(Engine& engine) { engine.RegisterScene("DemoScene", Build); }

}  // namespace mg::automation
