#include "games/odd_number/OddNumberScene.h"

#include "games/odd_number/OddNumberButton.h"
#include "games/odd_number/OddNumberController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/GridFit.h"
#include "shell/Theme.h"

namespace mg {

void BuildOddNumberScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Odd Number");
  GameObject& ui = *canvas.canvas;

  GameObject& pill =
      ui::MakeImage(ui, "InstructionPanel", "white_round", {0, -372}, {520, 72}).gameObject();
  pill.GetComponent<Image>()->raycastTarget = false;
  Text& click = ui::MakeText(pill, "ClickOnNumber", "Click on number: ", {0, 0}, {500, 60}, 40,
                             theme::kTextTitle);
  click.bold = true;
  Text& remaining =
      ui::MakeText(ui, "RemainingText", "Remaining: ", {0, -306}, {500, 44}, 32, theme::kTextDark);
  remaining.bold = true;

  // Cell sizes change with the level; GridFit scales the block to the board.
  GameObject& holder = ui::MakeRect(*canvas.board, "Holder", {0, 0}, {0, 0});
  GridLayoutGroup& grid = holder.AddComponent<GridLayoutGroup>();
  grid.childAlignment = GridAlign::MiddleCenter;
  // The faces stand a little past their cells at the higher levels; keep a
  // margin so they clear the lines above and the banner below.
  holder.AddComponent<GridFit>().area = canvas.board->size - Vec2{0, 30};

  // The template's face is twice the largest cell: the level's button scale
  // (0.5 down to 0.35) brings it back to about the cell.
  GameObject& tmpl = ui::MakeRect(ui, "NumberButtonTemplate", {0, 0}, {50, 50});
  tmpl.AddComponent<Button>();
  ui::MakeImage(tmpl, "Face", "tile", {0, 0}, {100, 100});
  Text& digit = ui::MakeText(tmpl, "Text", "0", {0, -3}, {100, 100}, 64, theme::kTextDark);
  digit.bold = true;
  OddNumberButton& nb = tmpl.AddComponent<OddNumberButton>();
  nb.NumberButton = Handle<Text>(&digit);
  tmpl.SetActive(false);

  GameObject& controllerObj = scene.CreateObject("OddNumberController");
  OddNumberController& c = controllerObj.AddComponent<OddNumberController>();
  c.ButtonTemplate = Handle<GameObject>(&tmpl);
  c.Holder = Handle<GameObject>(&holder);
  c.gridlayoutGroup = Handle<GridLayoutGroup>(&grid);
  c.RemainingText = Handle<Text>(&remaining);
  c.ClickOnNumber = Handle<Text>(&click);

  AddGamePlayController(scene, canvas);
  AddResultPopups(scene);
}

}  // namespace mg
