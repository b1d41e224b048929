#include "games/memory_power/MemoryPowerScene.h"

#include <string>

#include "games/memory_power/MemoryPowerController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/ObjectManager.h"
#include "shell/Theme.h"

namespace mg {
namespace {

using Handler = void (MemoryPowerController::*)();
constexpr Handler kHandlers[MemoryPowerController::kIconCount] = {
    &MemoryPowerController::Button_icon_1,  &MemoryPowerController::Button_icon_2,
    &MemoryPowerController::Button_icon_3,  &MemoryPowerController::Button_icon_4,
    &MemoryPowerController::Button_icon_5,  &MemoryPowerController::Button_icon_6,
    &MemoryPowerController::Button_icon_7,  &MemoryPowerController::Button_icon_8,
    &MemoryPowerController::Button_icon_9,  &MemoryPowerController::Button_icon_10,
    &MemoryPowerController::Button_icon_11, &MemoryPowerController::Button_icon_12};

constexpr int kBoardColumns = 4;
constexpr float kButtonSide = 150;
constexpr float kButtonGap = 16;
// Stars wrap onto a second (and third) row past this many.
constexpr int kStarColumns = 8;

std::string IconSprite(int n) { return "mp_icon_" + std::to_string(n); }

}  // namespace

void BuildMemoryPowerScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Memory Power");
  GameObject& ui = *canvas.canvas;

  // Two lines, so that the instruction reads at the size of the other games'.
  Text& hint = ui::MakeText(ui, "Hint", "Watch the icons, then tap them in the same order",
                            {0, -410}, {620, 100}, 38, theme::kTextTitle);
  hint.bold = true;
  hint.bestFit = true;

  GameObject& holderStar = ui::MakeRect(ui, "HolderStar", {0, -258}, {680, 170});
  GridLayoutGroup& starGrid = holderStar.AddComponent<GridLayoutGroup>();
  starGrid.childAlignment = GridAlign::MiddleCenter;
  starGrid.constraintCount = kStarColumns;
  starGrid.spacing = {6, 6};
  Image& star = ui::MakeImage(ui, "Star", "icon_star", {0, 0}, {80, 80});
  star.raycastTarget = false;
  star.gameObject().SetActive(false);

  // The board: four columns, three rows in the kit's board area; the icons
  // show at its centre.
  GameObject& board = *canvas.board;
  const Vec2 boardCentre = board.localPosition.xy();
  GridLayoutGroup& boardGrid = board.AddComponent<GridLayoutGroup>();
  boardGrid.childAlignment = GridAlign::MiddleCenter;
  boardGrid.constraintCount = kBoardColumns;
  boardGrid.cellSize = {kButtonSide, kButtonSide};
  boardGrid.spacing = {kButtonGap, kButtonGap};
  std::vector<Button*> buttons;
  for (int n = 1; n <= MemoryPowerController::kIconCount; ++n) {
    GameObject& b = ui::MakeImage(board, "Button_icon_" + std::to_string(n), "tile", {0, 0},
                                  {kButtonSide, kButtonSide}, theme::kPanel)
                        .gameObject();
    buttons.push_back(&b.AddComponent<Button>());
    ui::MakeImage(b, "Icon", IconSprite(n), {0, -4}, {112, 112}).raycastTarget = false;
  }

  // The effect pool: its templates sit under an inactive parent; the copies
  // it hands out go under "EffectHolder", on top of the board's place.
  GameObject& templates = ui::MakeRect(ui, "IconTemplates", {0, 0}, {0, 0});
  templates.SetActive(false);
  GameObject& effectHolder = ui::MakeRect(ui, "EffectHolder", boardCentre, {0, 0});
  GameObject& poolObj = scene.CreateObject("ObjectManager");
  ObjectManager& pool = poolObj.AddComponent<ObjectManager>();
  pool.Holder = Handle<GameObject>(&effectHolder);
  for (int n = 1; n <= MemoryPowerController::kIconCount; ++n) {
    GameObject& t = ui::MakeImage(templates, "icon_" + std::to_string(n), "white_round", {0, 0},
                                  {200, 200}, theme::kPanel)
                        .gameObject();
    t.GetComponent<Image>()->raycastTarget = false;
    ui::MakeImage(t, "Icon", IconSprite(n), {0, 0}, {160, 160}).raycastTarget = false;
    pool.EffectTemplates.emplace_back(&t);
  }

  // An untimed game; the play controller goes first like in the other games.
  AddGamePlayController(scene, canvas);

  GameObject& controllerObj = scene.CreateObject("MemoryPowerController");
  MemoryPowerController& c = controllerObj.AddComponent<MemoryPowerController>();
  c.Board = Handle<GameObject>(&board);
  c.Star = Handle<GameObject>(&star.gameObject());
  c.Tick = "icon_tick";
  c.HolderStar = Handle<GameObject>(&holderStar);
  c._cellSize = Handle<GridLayoutGroup>(&starGrid);
  for (int n = 1; n <= MemoryPowerController::kIconCount; ++n) {
    Handler h = kHandlers[n - 1];
    buttons[size_t(n - 1)]->SetOnClick("Button_icon_" + std::to_string(n), [&c, h] { (c.*h)(); });
  }

  AddResultPopups(scene);
}

}  // namespace mg
