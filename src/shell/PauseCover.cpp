#include "shell/PauseCover.h"

#include "platform/ui/Ui.h"
#include "shell/Theme.h"
#include "shell/UiStyle.h"

namespace mg {

PauseCover::PauseCover() {
  // At once, so that nothing of the board is drawn in the frame after focus goes.
  Engine::Current().AddFocusListener([this](bool) { Refresh(); });
}

void PauseCover::Watch(GameObject& gameCanvas) {
  board_ = Handle<GameObject>(&gameCanvas);
  cover_ = {};
}

void PauseCover::Refresh() {
  Engine& engine = Engine::Current();
  GameObject* board = board_.get();
  const bool paused = engine.playPaused() && !engine.pauseHeld(PauseHold::FullscreenAd);
  GameObject* cover = cover_.get();
  if (paused && board && !cover && board->scene()) cover = &Build(*board->scene());
  if (cover && cover->activeSelf() != paused) cover->SetActive(paused);
}

GameObject& PauseCover::Build(Scene& scene) {
  GameObject& canvas = ui::MakeCanvas(scene, kCanvasName, kSortingOrder);
  style::Background(canvas, "bg_game").raycastTarget = true;
  // The game's name where its own heading stands, so the player knows what waits.
  if (GameObject* board = board_.get())
    if (GameObject* heading = board->Find("GameTitle"))
      if (Text* t = heading->GetComponent<Text>())
        style::Title(canvas, "GameTitle", t->text,
                     {heading->localPosition.x, heading->localPosition.y}, heading->size,
                     t->fontSize);
  GameObject& card =
      ui::MakeImage(canvas, "Card", "popup_panel", {0, -20}, {520, 360}).gameObject();
  // Two bars: the pause sign.
  for (float x : {-34.f, 34.f})
    ui::MakeImage(card, "Bar", "button_purple", {x, -62}, {44, 120}).raycastTarget = false;
  style::Title(card, kTextName, "Paused", {0, 56}, {440, 80}, 64);
  Text& hint = style::Body(card, kHintName, "Tap to go on", {0, 124}, {440, 48}, 34);
  hint.color = theme::kTextMuted;
  cover_ = Handle<GameObject>(&canvas);
  return canvas;
}

}  // namespace mg
