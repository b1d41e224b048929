#pragma once

// The engine system that covers a game's board while play is paused.

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace mg {

// While play is paused because the application lost focus or its window is
// away, the game scene's board is hidden behind a cover: the game's
// background, "Paused" and "Tap to go on", above everything of the scene.
// A full-screen ad covers the game itself, so under one nothing is added.
// The cover is made the first time it is needed, so a scene that is never
// paused holds none, and goes the moment play may resume: on the focus
// notification itself, or at the end of the frame for the window's return.
class PauseCover : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::PauseCover;
  static constexpr int kSortingOrder = 20;
  static constexpr const char* kCanvasName = "PauseCover";
  static constexpr const char* kTextName = "PauseCoverText";
  static constexpr const char* kHintName = "PauseCoverHint";

  PauseCover();
  void OnFrameEnd() override { Refresh(); }

  // The scene of `gameCanvas` is covered while paused, until it ends.
  void Watch(GameObject& gameCanvas);

 private:
  void Refresh();
  GameObject& Build(Scene& scene);

  Handle<GameObject> board_;
  Handle<GameObject> cover_;
};

// Called by the game scenes' canvas builder.
inline void CoverWhilePaused(GameObject& gameCanvas) {
  Engine::Current().System<PauseCover>().Watch(gameCanvas);
}

}  // namespace mg
