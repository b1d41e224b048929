#pragma once

// The engine system that shows, in every scene, that progress cannot be saved.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/Ui.h"

namespace mg {

// While the settings store cannot save progress, every scene shows one line along the top of
// the screen: "Progress cannot be saved: <reason>". It sits on a canvas of its own above the
// scenes and below the ads, catches no taps, and goes away once a flush succeeds. Games need
// no code of their own for it. When some saved entries could not be read at start-up, the
// same line says so for the rest of the run: "Some saved progress could not be read: ...".
class SaveWarning : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::SaveWarning;
  static constexpr int kSortingOrder = 29000;
  static constexpr const char* kCanvasName = "SaveWarning";
  static constexpr const char* kBarName = "SaveWarningBar";
  static constexpr const char* kTextName = "SaveWarningText";

  // A scene whose title reaches the top edge, and whose bottom is free of ads and play, has
  // the line along the bottom instead (called by the scene's builder).
  static void PlaceAtBottomIn(const std::string& sceneName);

  void OnInput() override;

 private:
  std::string shown_;
  bool atBottom_ = false;
  Handle<GameObject> canvas_;
  Handle<GameObject> bar_;
  Handle<Text> text_;
};

// Starts showing the store's save problems in `engine`.
inline void ShowSaveProblems(Engine& engine) { engine.System<SaveWarning>(); }

}  // namespace mg
