/*
 * Builds the screen of a game that cannot be played yet: a title, a panel with a short notice, and
 * the controller that handles the back key. BuildPlaceholderScene finds the title and runs the
 * builder at once.
 */
#include "games/placeholder/PlaceholderScene.h"

#include <functional>

#include "games/GameCatalogue.h"
#include "games/placeholder/PlaceholderController.h"
#include "platform/ui/Ui.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {

std::function<void(Scene&)> PlaceholderScene(std::string title) {
  // Captures the title by value, since the returned function can outlive this call's parameter.
  return [title](Scene& scene) {
    GameObject& canvas = ui::MakeCanvas(scene, "Canvas");
    style::Background(canvas, "bg_game");
    style::Title(canvas, "GameTitle", title, {0, -200}, {640, 90}, 60);
    GameObject& panel = ui::MakeImage(canvas, "Panel", "panel", {0, 20}, {600, 260}).gameObject();
    panel.GetComponent<Image>()->raycastTarget = false;
    ui::MakeImage(panel, "Icon", "icon_clock", {0, -62}, {84, 84}).raycastTarget = false;
    style::Body(panel, "Message", "This game is coming soon.", {0, 26}, {540, 48}, 34);
    Text& hint = ui::MakeText(panel, "Hint", "Press back to choose another level.", {0, 78},
                              {540, 40}, 26, theme::kTextMuted);
    hint.bestFit = true;
    scene.CreateObject("PlaceholderController").AddComponent<PlaceholderController>();
  };
}

void BuildPlaceholderScene(Scene& scene) {
  const GameInfo* g = FindGameByScene(scene.name());
  // A scene the catalogue does not list is titled with its own scene name.
  PlaceholderScene(g ? g->title : scene.name())(scene);
}

}  // namespace mg
