/*
 * Builds a placeholder level: a panel on the shared game canvas with an icon, a message and a hint
 * to go back, plus a controller without behaviour. The shared play controller and result popups
 * are still added, as in playable levels.
 */
#include "games/fastest_fingers/FastestFingersScene.h"

#include "games/fastest_fingers/FastestFingersController.h"
#include "platform/ui/Ui.h"
#include "shell/GameSceneKit.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {

void BuildFastestFingersScene(Scene& scene) {
  GameCanvas canvas = MakeGameCanvas(scene, "Fastest Fingers");
  GameObject& panel =
      ui::MakeImage(*canvas.board, "Panel", "panel", {0, -120}, {600, 240}).gameObject();
  // The panel and its icon are decoration, so neither takes part in pointer hits.
  panel.GetComponent<Image>()->raycastTarget = false;
  ui::MakeImage(panel, "Icon", "icon_clock", {0, -54}, {84, 84}).raycastTarget = false;
  style::Body(panel, "Message", "Nothing to play here yet.", {0, 30}, {540, 48}, 34);
  Text& hint = ui::MakeText(panel, "Hint", "Press back to choose another level.", {0, 80},
                            {540, 40}, 26, theme::kTextMuted);
  hint.bestFit = true;
  scene.CreateObject("FastestFingersController").AddComponent<FastestFingersController>();
  AddGamePlayController(scene, canvas);
  AddResultPopups(scene);
}

}  // namespace mg
