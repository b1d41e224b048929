#pragma once

// The frame every in-process test steps the engine by, and the player's
// actions that take frames: one definition for all of them.

#include <cmath>

#include "platform/automation/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace mg::test {

// The script driver's frame, 1/60 s.
inline constexpr double kFrame = automation::kScriptFrame;

// Frames of `step` until `seconds` have passed.
inline void RunFor(Engine& engine, double seconds, double step = kFrame) {
  const long frames = std::lround(seconds / step);
  for (long i = 0; i < frames; ++i) engine.Tick(step);
}

// A tap at a canvas point: pressed in one frame, released in the next.
inline void TapAt(Engine& engine, Vec2 point) {
  InputOf(engine).PointerDown(point);
  engine.Tick(kFrame);
  InputOf(engine).PointerUp(point);
  engine.Tick(kFrame);
}

// The back key pressed and released, and the frame that sees it.
inline void PressBack(Engine& engine) {
  InputOf(engine).BackDown();
  InputOf(engine).BackUp();
  engine.Tick(kFrame);
}

}  // namespace mg::test
