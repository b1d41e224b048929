/*
 * Builds the scene: text lines on the canvas, an empty grid on the board, and an inactive picture
 * template. The controller gets handles to these and the sprite names of its twelve categories,
 * and fills the grid itself when it starts; the shared game controller and the result popups are
 * added last.
 */
#include "games/odd_one_out/OddOneOutScene.h"

#include <string>
#include <vector>

#include "games/odd_one_out/ImageButton.h"
#include "games/odd_one_out/OddOneOutController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/GridFit.h"
#include "shell/Theme.h"

namespace mg {
namespace {

// Sprite names of one category: the odd picture, then its four look-alikes.
std::vector<std::string> Pictures(const std::string& category) {
  // For "bomb" this gives ooo_bomb_0 to ooo_bomb_4, five names, the fewest CreateImage accepts.
  // The order matters: index 0 becomes the odd picture.
  std::vector<std::string> out;
  for (int i = 0; i < 5; ++i) out.push_back("ooo_" + category + "_" + std::to_string(i));
  return out;
}

}  // namespace

void BuildOddOneOutScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Odd One Out");
  GameObject& ui = *canvas.canvas;

  GameObject& pill =
      ui::MakeImage(ui, "InstructionPanel", "white_round", {0, -372}, {560, 72}).gameObject();
  pill.GetComponent<Image>()->raycastTarget = false;
  Text& ask = ui::MakeText(pill, "Instruction", "Tap the picture that differs", {0, 0},
                           {530, 60}, 36, theme::kTextTitle);
  ask.bold = true;
  ask.bestFit = true;
  // ShowScore later writes the same form with kBoards * kPointsPerBoard as the total, 3 * 100, so
  // this text has to change with those constants to match.
  Text& score =
      ui::MakeText(ui, "Score", "Score: 0 / 300", {0, -306}, {500, 44}, 34, theme::kTextDark);
  score.bold = true;

  // Cell sizes shrink with the level; GridFit scales the block up to the
  // board so that the small differences stay visible.
  GameObject& holder = ui::MakeRect(*canvas.board, "Holder", {0, 0}, {0, 0});
  GridLayoutGroup& grid = holder.AddComponent<GridLayoutGroup>();
  grid.childAlignment = GridAlign::MiddleCenter;
  // The gaps add to the size of the block: level 1, with two columns of 120, is 250 wide; level
  // 15, with 32 pictures in five columns of 65, is 365 wide and seven rows or 515 high.
  grid.spacing = {10, 10};
  GridFit& fit = holder.AddComponent<GridFit>();
  fit.area = canvas.board->size - Vec2{40, 40};
  fit.maxScale = 2;

  GameObject& tmpl = ui::MakeRect(ui, "ImageTemplate", {0, 0}, {120, 120});
  // The pictures carry their own tile, so the cell is one image.
  tmpl.AddComponent<Image>();
  // ImageButton looks for a Button on its own object, so the template needs both.
  tmpl.AddComponent<Button>();
  tmpl.AddComponent<ImageButton>();
  tmpl.SetActive(false);

  GameObject& controllerObj = scene.CreateObject("OddOneOutController");
  OddOneOutController& c = controllerObj.AddComponent<OddOneOutController>();
  c.Bomb = Pictures("bomb");
  c.Message = Pictures("message");
  c.Cup = Pictures("cup");
  c.Headphone = Pictures("headphone");
  c.Heart = Pictures("heart");
  c.Key = Pictures("key");
  c.Medal = Pictures("medal");
  c.Note = Pictures("note");
  c.Radio = Pictures("radio");
  c.Shield = Pictures("shield");
  c.Sofa = Pictures("sofa");
  c.Telephone = Pictures("telephone");
  c.Holder = Handle<GameObject>(&holder);
  c.ImageTemplate = Handle<GameObject>(&tmpl);
  c._gridlayoutGroup = Handle<GridLayoutGroup>(&grid);
  c.Score = Handle<Text>(&score);

  AddGamePlayController(scene, canvas);
  AddResultPopups(scene);
}

}  // namespace mg
