#pragma once

// "DemoScene", a small scene for checking the engine, the drawing and the driver by hand and in
// tests.

#include "platform/core/Engine.h"

namespace mg::automation {

// "DemoScene": a few buttons, a grid, a falling box and a tween, for checking
// the engine, the drawing and the automation driver by hand and in tests.
void RegisterDemoScene(Engine& engine);

}  // namespace mg::automation
