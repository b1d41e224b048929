/*
 * Measures how long the headless backend takes to draw one busy scene, with its sprites either
 * still or turning. Run loads the scene, draws it once outside the timing and then times one Draw
 * per iteration. BuildScene hands back plain pointers to the sprites, which Run uses while its
 * engine is alive.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace {

using namespace mg;

const char* const kButtons[] = {"button_blue", "button_green", "button_orange", "button_purple",
                                "button_red"};

// 120 labelled buttons (6 x 20, the size of a busy level-select screen) over
// 25 rotated world sprites.
std::vector<GameObject*> BuildScene(Scene& s) {
  s.CreateObject("Main Camera").AddComponent<Camera>();
  std::vector<GameObject*> sprites;
  for (int i = 0; i < 25; ++i) {
    GameObject& o = s.CreateObject("Sprite" + std::to_string(i));
    // Five columns and five rows: i = 7 is column 2, row 1, at x = 0 and y = -2.4.
    o.localPosition = {-2.8f + 1.4f * (i % 5), -4.8f + 2.4f * (i / 5), 0};
    // Angles run from 7 to 343 degrees in steps of 14, so no two sprites share one and none is a
    // multiple of 90.
    o.localRotation = 7.f + 14.f * i;
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = "tile_" + std::to_string(i % 7 + 1);
    sr.size = {1.2f, 1.2f};
    sprites.push_back(&o);
  }
  GameObject& canvas = ui::MakeCanvas(s);
  for (int i = 0; i < 120; ++i) {
    // The last button, i = 119, is in column 5, row 19, at x = 300 and y = 578.
    float x = -300 + 120.f * (i % 6), y = -600 + 62.f * (i / 6);
    ui::MakeButton(canvas, "Button" + std::to_string(i), kButtons[i % 5],
                   "Level " + std::to_string(i + 1), {x, y}, {110, 54}, 22);
  }
  return sprites;
}

void Run(benchmark::State& state, bool spin) {
  Engine engine;
  std::vector<GameObject*> sprites;
  engine.RegisterScene("Bench", [&](Scene& s) { sprites = BuildScene(s); });
  engine.LoadSceneNow("Bench");
  backend::HeadlessBackend headless;
  std::string error;
  // Reports a failing backend before the loop, and keeps first-draw work out of the measured time.
  if (!headless.Draw(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    // At 3 degrees a frame a sprite is back at its first angle after 120 frames.
    if (spin)
      for (GameObject* o : sprites) o->localRotation += 3;
    headless.Draw(engine);
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The software renderer at 720 x 1280, everything still.
void BM_Draw120ButtonsAnd25RotatedSprites(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Draw120ButtonsAnd25RotatedSprites)->Unit(benchmark::kMillisecond);

// The same with all 25 sprites turning 3 degrees a frame (new rasters until
// every whole-degree angle has been seen once).
void BM_Draw120ButtonsAnd25SpinningSprites(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Draw120ButtonsAnd25SpinningSprites)->Unit(benchmark::kMillisecond);

}  // namespace
