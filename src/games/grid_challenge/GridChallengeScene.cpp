/*
 * Assembles the objects of the grid game and wires them to its controller: the instruction line,
 * the holder that lays out the cells, inactive templates for a cell and a tick, and the result
 * popups. The cells themselves are not made here; the controller's Start copies them into the
 * holder once the level is known. The controller gets its templates, holder and face names near
 * the end, and they must be set before its Start runs.
 */
#include "games/grid_challenge/GridChallengeScene.h"

#include "games/grid_challenge/GridChallengerController.h"
#include "platform/ui/Ui.h"
#include "shell/GamePlayController.h"
#include "shell/GameSceneKit.h"
#include "shell/GridFit.h"
#include "shell/Theme.h"

namespace mg {

void BuildGridChallengeScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Grid Challenge");
  GameObject& ui = *canvas.canvas;

  // No countdown here: the band of the time bar holds the instruction.
  GameObject& pill =
      ui::MakeImage(ui, "InstructionPanel", "white_round", {0, -400}, {600, 80}).gameObject();
  pill.GetComponent<Image>()->raycastTarget = false;
  Text& line = ui::MakeText(pill, "Instruction", "", {0, 0}, {570, 64}, 38, theme::kTextTitle);
  line.bold = true;
  line.bestFit = true;
  pill.AddComponent<GridPrompt>().Line = Handle<Text>(&line);

  GameObject& holder = ui::MakeRect(*canvas.board, "Holder", {0, -60}, {0, 0});
  GridLayoutGroup& grid = holder.AddComponent<GridLayoutGroup>();
  grid.childAlignment = GridAlign::MiddleCenter;
  grid.spacing = {12, 12};
  GridFit& fit = holder.AddComponent<GridFit>();
  fit.area = {560, 680};
  fit.maxScale = 1.9f;

  GameObject& cell = ui::MakeRect(ui, "CellTemplate", {0, 0}, {100, 100});
  Image& face = cell.AddComponent<Image>();
  face.sprite = "grid_cell";
  // GridButton's Awake looks for this Button on the same object and binds the tap to it.
  cell.AddComponent<Button>();
  cell.AddComponent<GridButton>().ImageGrid = Handle<Image>(&face);
  cell.SetActive(false);

  Image& tick = ui::MakeImage(ui, "Tick", "icon_tick", {0, 0}, {64, 64});
  // The tick lies over a cell, so it must not catch the taps meant for it.
  tick.raycastTarget = false;
  tick.gameObject().SetActive(false);

  // The play controller first: it caps the level before the grid is built.
  GamePlayController& play = AddGamePlayController(scene, canvas);
  play.isTimeMode = false;

  GameObject& controllerObj = scene.CreateObject("GridChallengerController");
  GridChallengerController& c = controllerObj.AddComponent<GridChallengerController>();
  c.GridImage = {"grid_cell_lit", "grid_cell"};
  c.CellTemplate = Handle<GameObject>(&cell);
  c.TickTemplate = Handle<GameObject>(&tick.gameObject());
  c.Holder = Handle<GameObject>(&holder);
  c._gridLayoutGroup = Handle<GridLayoutGroup>(&grid);

  AddResultPopups(scene);
}

}  // namespace mg
