#include "games/quick_search/QuickSearchScene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "games/quick_search/Grid.h"
#include "games/quick_search/QuickSearchSkillController.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"
#include "shell/GameManager.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {
namespace {

// Tile side in world units before the level's scale.
constexpr float kTileSize = 0.9f;
// The board's inner width in world units; the walls stand just outside it.
constexpr float kBoardHalfWidth = 3.4f;
// Top of the floor, in world units, before any raise.
constexpr float kFloorTop = -5.8f;

// Keeps a text mesh showing the same text as another (the tile number's shadow).
class TextShadow : public Component {
  MG_COMPONENT(TextShadow)
 public:
  Handle<TextMesh> source;
  void LateUpdate() override {
    TextMesh* src = source.get();
    TextMesh* self = gameObject().GetComponent<TextMesh>();
    if (src && self && self->text != src->text) self->text = src->text;
  }
  void Fields(FieldVisitor& v) override { MG_COPY_ONLY(v, source); }
};

// Tiles tumble as they land; a square looks the same at every quarter turn,
// so the number turns back by whole quarter turns and never reads more than
// 45 degrees off upright.
class KeepUpright : public Component {
  MG_COMPONENT(KeepUpright)
 public:
  void LateUpdate() override {
    GameObject* tile = gameObject().parent();
    if (!tile) return;
    float quarterTurns = std::round(tile->rotation() / 90.f);
    gameObject().localRotation = -90.f * quarterTurns;
  }
};

// "Score: 30" from GameManager::Score.
class ScoreReadout : public Component {
  MG_COMPONENT(ScoreReadout)
 public:
  void LateUpdate() override {
    GameManager* gm = GameManager::Instance.get();
    Text* t = gameObject().GetComponent<Text>();
    if (gm && t) t->text = "Score: " + std::to_string(gm->Score);
  }
};

// "Time: 27" from GameManager::TimeRemain, whole seconds rounded up; red for
// the last ten seconds (a red dark enough to read on the board).
class TimeReadout : public Component {
  MG_COMPONENT(TimeReadout)
 public:
  void LateUpdate() override {
    GameManager* gm = GameManager::Instance.get();
    Text* t = gameObject().GetComponent<Text>();
    if (!gm || !t) return;
    int seconds = std::max(0, int(std::ceil(gm->TimeRemain)));
    t->text = "Time: " + std::to_string(seconds);
    t->color = seconds <= 10 ? theme::kFailText : theme::kTextDark;
  }
};

// White digits on the deep faces (red, blue, purple), dark ones on the light
// faces (orange, amber, green, teal), where white would not read.
Color TileDigits(int index) {
  const bool light = index >= 1 && index <= 4;
  return light ? theme::kTextDark : theme::kTextLight;
}

GameObject& MakeTileTemplate(Scene& scene, GameObject& parent, int index) {
  GameObject& tile = scene.CreateObject("GridTemplate_" + std::to_string(index + 1), &parent);
  tile.layer = LayerMask::NameToLayer(GameConsts::LAYER_ITEM);
  SpriteRenderer& face = tile.AddComponent<SpriteRenderer>();
  face.sprite = "tile_" + std::to_string(index + 1);
  face.size = {kTileSize, kTileSize};
  face.sortingLayerName = "Item";
  BoxCollider2D& box = tile.AddComponent<BoxCollider2D>();
  box.size = {kTileSize, kTileSize};
  box.friction = 0.5f;
  tile.AddComponent<Rigidbody2D>();

  // The face is the top 88 of the sprite's 96 units; centre the number on it.
  GameObject& label = scene.CreateObject("Label", &tile);
  label.localPosition = {0, kTileSize * 4 / 96, 0};
  label.AddComponent<KeepUpright>();

  GameObject& shadow = scene.CreateObject("Shadow", &label);
  shadow.localPosition = {0.03f, -0.03f, 0};
  TextMesh& shadowText = shadow.AddComponent<TextMesh>();
  shadowText.characterSize = 0.5f * kTileSize;
  shadowText.bold = true;
  // Dark digits get a light shadow, white ones a dark one.
  const bool darkDigits = TileDigits(index) == theme::kTextDark;
  shadowText.color = darkDigits ? theme::kTextLight : theme::kTextShadow;
  shadowText.color.a = darkDigits ? 0.35f : 0.45f;
  shadowText.sortingLayerName = "Item";

  GameObject& number = scene.CreateObject("Text_Number", &label);
  TextMesh& text = number.AddComponent<TextMesh>();
  text.characterSize = 0.5f * kTileSize;
  text.bold = true;
  text.color = TileDigits(index);
  text.sortingLayerName = "Item";
  shadow.AddComponent<TextShadow>().source = Handle<TextMesh>(text);

  Grid& grid = tile.AddComponent<Grid>();
  grid.GridColor = Handle<SpriteRenderer>(face);
  grid.Text_Number = Handle<TextMesh>(text);
  return tile;
}

GameObject& MakeWrongHitPanel(GameObject& canvas, QuickSearchSkillController& controller) {
  Image& card = ui::MakeImage(canvas, "PopUpWrongHit", "panel_dark", {0, -230}, {600, 290});
  GameObject& panel = card.gameObject();
  Text& title = ui::MakeText(panel, "Title", "Wrong tile!  -5 seconds", {0, -90}, {540, 56}, 40,
                             theme::kGold);
  title.bold = true;
  Text& find = ui::MakeText(panel, "_NumberFind", "", {0, -22}, {540, 70}, 32, theme::kTextLight);
  find.bestFit = true;
  controller._NumberFind = Handle<Text>(find);
  Handle<QuickSearchSkillController> h(controller);
  style::LabelButton(panel, "ButtonGotIt", "button_green", "Got it", {0, 80}, {260, 88})
      .SetOnClick("ButtonGotIt", [h] {
        if (auto* c = h.get()) c->ButtonGotIt();
      });
  return panel;
}

}  // namespace

void BuildQuickSearchScene(Scene& scene) {
  WorldGameCanvas gameCanvas = MakeWorldGameCanvas(scene, "Quick Search", WorldView{});
  // The seconds show in the score line right under the bar, red near the end.
  gameCanvas.seconds->gameObject().SetActive(false);
  GameObject& canvas = *gameCanvas.canvas;

  Text& score =
      ui::MakeText(canvas, "ScoreText", "Score: 0", {-160, -398}, {300, 44}, 32, theme::kTextDark);
  score.bold = true;
  score.gameObject().AddComponent<ScoreReadout>();
  Text& time =
      ui::MakeText(canvas, "TimeText", "Time: 0", {160, -398}, {300, 44}, 32, theme::kTextDark);
  time.bold = true;
  time.gameObject().AddComponent<TimeReadout>();

  // The walls keep the heap on the board; the online raise of the floor lifts it by one tile.
  GameObject& floor = AddHeapBounds(scene, kBoardHalfWidth, kFloorTop);

  // Tiles start at local y 5 to 12: with the holder here the highest start
  // (world y 3.3, canvas y 310) is below the score and time line, so no
  // tile falls over the heading or the time bar; the lowest (world -3.7)
  // is above the raised floor.
  GameObject& holder = scene.CreateObject("Holder");
  holder.localPosition = {0, -8.7f, 0};

  // Templates live under an inactive parent: active themselves, so their
  // copies are, but never on the board.
  GameObject& templates = scene.CreateObject("GridTemplates");
  templates.SetActive(false);

  GameObject& controllerObj = scene.CreateObject("QuickSearchSkillController");
  QuickSearchSkillController& controller = controllerObj.AddComponent<QuickSearchSkillController>();
  controller.Holder = Handle<GameObject>(holder);
  controller.ColliderBottom = Handle<GameObject>(floor);
  controller.touchInputMask = LayerMask::GetMask({GameConsts::LAYER_ITEM});
  for (int i = 0; i < 7; ++i)
    controller.GridTemplates.push_back(Handle<GameObject>(MakeTileTemplate(scene, templates, i)));
  controller.PopUpWrongHit = Handle<GameObject>(MakeWrongHitPanel(canvas, controller));

  GamePlayController& play = AddGamePlayController(scene, gameCanvas);
  play.isTimeMode = true;
  play.GameTime = kQuickSearchBaseTime;
  AddResultPopups(scene);
}

}  // namespace mg
