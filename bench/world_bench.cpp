#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"

namespace mg {
namespace {

constexpr int kTiles = 25;
constexpr int kFramesPerDrop = 180;  // 3 s: the fall, the landing and most of the settling

struct Board {
  std::vector<Handle<GameObject>> tiles;
  std::vector<Vec3> starts;
};

// The shape of a falling-tiles game: a camera, a floor with side walls, 25
// tiles with sprites, and optionally a canvas of buttons with labels.
void BuildBoard(Engine& e, Board& board, int buttons) {
  e.RegisterScene("Board", [&board, buttons](Scene& s) {
    s.CreateObject("Main Camera").AddComponent<Camera>();
    auto wall = [&s](const char* name, Vec3 pos, Vec2 size) {
      GameObject& o = s.CreateObject(name);
      o.localPosition = pos;
      o.AddComponent<BoxCollider2D>().size = size;
      o.AddComponent<SpriteRenderer>().size = size;
    };
    wall("Floor", {0, -5.5f, 0}, {12, 1});
    wall("WallLeft", {-4.5f, 1, 0}, {1, 14});
    wall("WallRight", {4.5f, 1, 0}, {1, 14});
    for (int i = 0; i < kTiles; ++i) {
      GameObject& t = s.CreateObject("Tile");
      t.localPosition = {-3 + float(i % 5) * 1.5f + (i / 5 % 2 ? 0.35f : 0),
                         1 + float(i / 5) * 1.2f, 0};
      t.AddComponent<BoxCollider2D>().size = {0.9f, 0.9f};
      t.AddComponent<Rigidbody2D>();
      auto& art = t.AddComponent<SpriteRenderer>();
      art.size = {0.9f, 0.9f};
      art.sortingLayerName = "Item";
      board.tiles.emplace_back(&t);
      board.starts.push_back(t.localPosition);
    }
    if (buttons > 0) {
      GameObject& canvas = ui::MakeCanvas(s);
      for (int i = 0; i < buttons; ++i) {
        Vec2 at{-300 + float(i % 6) * 120, -560 + float(i / 6) * 56};
        ui::MakeButton(canvas, "Button_" + std::to_string(i), "button_blue",
                       "Level " + std::to_string(i + 1), at, {110, 50}, 24);
      }
    }
  });
  e.LoadSceneNow("Board");
}

void Drop(Board& board) {
  for (int i = 0; i < kTiles; ++i) {
    GameObject* t = board.tiles[size_t(i)].get();
    t->localPosition = board.starts[size_t(i)];
    t->localRotation = 0;
    t->GetComponent<Rigidbody2D>()->velocity = {};
    t->GetComponent<Rigidbody2D>()->angularVelocity = 0;
  }
}

// One frame (Tick(1/60)) while the tiles fall and land: every 3 s of game
// time they are put back at the top, so the average covers falling, impacts
// and settling piles. Arg: the number of UI buttons.
void BM_WorldFrameFallingTiles(benchmark::State& state) {
  Engine e;
  Board board;
  BuildBoard(e, board, int(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerDrop == 0) Drop(board);
    e.Tick(1 / 60.0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldFrameFallingTiles)->Arg(0)->Arg(120)->Unit(benchmark::kMicrosecond);

// One frame once every tile sleeps on the pile.
void BM_WorldFrameRestingTiles(benchmark::State& state) {
  Engine e;
  Board board;
  BuildBoard(e, board, int(state.range(0)));
  for (int i = 0; i < 60 * 8; ++i) e.Tick(1 / 60.0);
  for (auto& t : board.tiles)
    if (!t->GetComponent<Rigidbody2D>()->IsSleeping()) {
      state.SkipWithError("tiles did not come to rest");
      return;
    }
  for (auto _ : state) e.Tick(1 / 60.0);
}
BENCHMARK(BM_WorldFrameRestingTiles)->Arg(0)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg
