#pragma once

// The frame's pointer and back key as the games read them (Input::GetMouseButtonDown and the like).

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace mg {

enum class KeyCode { Escape };

// What the player did during the current frame: the engine's input system.
// Backends feed events in between frames; the per-frame flags clear at the
// end of each frame.
struct InputState final : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::Input;
  Vec2 pointer;  // canvas pixels, origin top left
  bool pointerHeld = false;
  bool pointerPressedThisFrame = false;
  bool pointerReleasedThisFrame = false;
  bool backPressedThisFrame = false;
  bool backReleasedThisFrame = false;

  void PointerDown(Vec2 at) {
    pointer = at;
    pointerHeld = true;
    pointerPressedThisFrame = true;
  }
  void PointerUp(Vec2 at) {
    pointer = at;
    pointerHeld = false;
    pointerReleasedThisFrame = true;
  }
  void PointerMove(Vec2 at) { pointer = at; }
  void BackDown() { backPressedThisFrame = true; }
  void BackUp() { backReleasedThisFrame = true; }
  void OnFrameEnd() override {
    pointerPressedThisFrame = pointerReleasedThisFrame = false;
    backPressedThisFrame = backReleasedThisFrame = false;
  }
};

// The input that `engine`'s backend feeds.
inline InputState& InputOf(Engine& engine) { return engine.System<InputState>(); }

// The game's view of the input of the running engine.
class Input {
 public:
  // Button 0 is the primary pointer (mouse or first touch).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Canvas pixels, origin top left, y down.
  static Vec2 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};

}  // namespace mg
