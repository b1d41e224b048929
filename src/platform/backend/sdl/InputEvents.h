#pragma once

// Turns SDL events into the engine's input: pointer, back key, focus and window state.

#include <SDL2/SDL.h>

#include <optional>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/core/Engine.h"

namespace mg::backend {

// Turns SDL events into engine input: the primary pointer (mouse, or the
// first finger down) in canvas pixels, the back key (Escape, Android back)
// and focus changes. A minimised or hidden window pauses play; the game is
// told only of focus changes.
class InputEvents {
 public:
  // `box` maps window coordinates (as mouse events report them) onto the
  // canvas; `windowSize` turns normalised touch coordinates into them.
  // Events of other windows than `windowId` are ignored (0 takes all).
  // Returns false when the event asks to close the application.
  bool Apply(const SDL_Event& event, Engine& engine, const Letterbox& box, Vec2 windowSize,
             Uint32 windowId = 0);

 private:
  void Focus(Engine& engine, bool hasFocus);
  void Away(Engine& engine, bool& flag, bool on);
  std::optional<SDL_FingerID> finger_;
  bool minimised_ = false;
  bool hidden_ = false;
};

}  // namespace mg::backend
