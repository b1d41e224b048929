#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/World.h"
#include "support/Frame.h"

namespace mg {
namespace {

using test::kFrame;

GameObject& StaticBox(const char* name, Vec3 pos, Vec2 size) {
  GameObject& o = CreateObject(name);
  o.localPosition = pos;
  o.AddComponent<BoxCollider2D>().size = size;
  return o;
}

GameObject& FallingBox(const char* name, Vec3 pos, float side = 0.8f) {
  GameObject& o = CreateObject(name);
  o.localPosition = pos;
  o.AddComponent<BoxCollider2D>().size = {side, side};
  o.AddComponent<Rigidbody2D>();
  return o;
}

// A floor whose top is at y = -5 between walls whose inner faces are at x = +-4.
void BuildPit() {
  StaticBox("Floor", {0, -5.5f, 0}, {12, 1});
  StaticBox("WallLeft", {-4.5f, 1, 0}, {1, 14});
  StaticBox("WallRight", {4.5f, 1, 0}, {1, 14});
}

void RunFor(Engine& e, double seconds) {
  for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) e.Tick(kFrame);
}

PhysicsSystem& Physics(Engine& e) {
  PhysicsSystem* p = e.FindSystem<PhysicsSystem>();
  if (!p) throw std::runtime_error("no physics system");
  return *p;
}

TEST(Physics, TwentyFiveFallingTilesSettleAndSleepInsideThePit) {
  Engine e;
  BuildPit();
  std::vector<Handle<GameObject>> tiles;
  for (int i = 0; i < 25; ++i) {
    // Staggered so that the tiles land on each other's edges and tumble.
    float x = -3 + float(i % 5) * 1.5f + (i / 5 % 2 ? 0.35f : 0);
    float y = 1 + float(i / 5) * 1.2f;
    tiles.emplace_back(&FallingBox("Tile", {x, y, 0}, 0.9f));
  }
  double settledAt = -1;
  for (int frame = 0; frame < 60 * 8 && settledAt < 0; ++frame) {
    e.Tick(kFrame);
    bool all = true;
    for (auto& t : tiles) all = all && t->GetComponent<Rigidbody2D>()->IsSleeping();
    if (all) settledAt = e.time();
  }
  ASSERT_GT(settledAt, 0) << "tiles still moving after 8 s";
  EXPECT_LT(settledAt, 6.0);
  for (auto& t : tiles) {
    Vec3 p = t->position();
    // Half the tile's diagonal: the lowest a resting tile's centre can be.
    EXPECT_GT(p.y, -5 + 0.45f - 0.02f);
    EXPECT_LT(std::abs(p.x), 4 - 0.45f + 0.02f);
    EXPECT_EQ(t->GetComponent<Rigidbody2D>()->velocity, (Vec2{0, 0}));
  }
  // The written-back placement is what queries see.
  Vec3 p = tiles[0]->position();
  RaycastHit2D hit = Physics2D::Raycast(p.xy(), {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), tiles[0].get());
}

TEST(Physics, BodyUnderARotatedScaledParentLandsInWorldSpace) {
  Engine e;
  BuildPit();
  GameObject& holder = CreateObject("Holder");
  holder.localPosition = {1, 2, 0};
  holder.localRotation = 30;
  holder.localScale = {2, 2, 1};
  GameObject& tile = CreateObject("Tile", &holder);
  tile.localScale = {0.5f, 0.5f, 1};
  tile.AddComponent<BoxCollider2D>();
  tile.AddComponent<Rigidbody2D>().freezeRotation = true;
  RunFor(e, 3);
  // A 1 x 1 box (0.5 local scale under 2) resting on the floor, turned by the parent.
  Vec3 p = tile.position();
  float r = 30 * math::kDeg2Rad;
  float halfHeight = 0.5f * (std::abs(std::cos(r)) + std::abs(std::sin(r)));
  EXPECT_NEAR(p.y, -5 + halfHeight, 0.03f);
  EXPECT_NEAR(p.x, 1, 0.05f);
  EXPECT_NEAR(tile.rotation(), 30, 1e-3f);
  EXPECT_TRUE(tile.GetComponent<Rigidbody2D>()->IsSleeping());
}

TEST(Physics, CollidersOfChildrenJoinTheirAncestorsBody) {
  Engine e;
  BuildPit();
  GameObject& tile = CreateObject("Tile");
  tile.AddComponent<Rigidbody2D>().freezeRotation = true;
  GameObject& face = CreateObject("Face", &tile);
  face.localPosition = {0, 1, 0};
  face.AddComponent<BoxCollider2D>();
  RunFor(e, 3);
  PhysicsSystem& physics = Physics(e);
  // One body for the tile, none of its own for the face.
  EXPECT_EQ(physics.bodyCount(), 4u);
  EXPECT_TRUE(physics.HasBody(tile));
  EXPECT_FALSE(physics.HasBody(face));
  EXPECT_NEAR(face.position().y, -4.5f, 0.02f);
  EXPECT_NEAR(tile.position().y, -5.5f, 0.02f);
  EXPECT_TRUE(tile.GetComponent<Rigidbody2D>()->IsSleeping());

  // The face moved within the tile: the tile's shape follows and it drops.
  face.localPosition = {0, 0.5f, 0};
  RunFor(e, 2);
  EXPECT_NEAR(tile.position().y, -5, 0.02f);
}

TEST(Physics, GameMovesReachBox2D) {
  Engine e;
  BuildPit();
  GameObject& floor = *e.activeScene()->Find("Floor");
  GameObject& tile = FallingBox("Tile", {0, 0, 0});
  RunFor(e, 3);
  ASSERT_TRUE(tile.GetComponent<Rigidbody2D>()->IsSleeping());
  EXPECT_NEAR(tile.position().y, -4.6f, 0.02f);

  // Raising the static floor into a resting tile lifts the tile with it.
  floor.localPosition.y += 0.3f;
  RunFor(e, 2);
  EXPECT_NEAR(tile.position().y, -4.3f, 0.03f);

  // A teleported tile falls from where the game put it.
  tile.setPosition({2, 3, 0});
  e.Tick(kFrame * 2);
  EXPECT_NEAR(tile.position().x, 2, 1e-3f);
  EXPECT_LT(tile.position().y, 3);
  EXPECT_GT(tile.position().y, 2.9f);

  // A velocity written by the game pushes the body.
  RunFor(e, 2);
  auto* rb = tile.GetComponent<Rigidbody2D>();
  float rest = tile.position().y;
  rb->velocity = {0, 6};
  e.Tick(kFrame * 2);
  EXPECT_GT(tile.position().y, rest + 0.1f);
  EXPECT_GT(rb->velocity.y, 4);
}

TEST(Physics, GravityCanBeChanged) {
  Engine e;
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
  Physics2D::SetGravity({0, 0});
  GameObject& tile = FallingBox("Floating", {0, 0, 0});
  RunFor(e, 1);
  EXPECT_EQ(tile.position(), (Vec3{0, 0, 0}));
  Physics2D::SetGravity({2, 0});
  RunFor(e, 1);
  EXPECT_GT(tile.position().x, 0.5f);
}

struct Destroyer : Component {
  MG_COMPONENT(Destroyer)
 public:
  Handle<GameObject> victim;
  void FixedUpdate() override {
    if (GameObject* v = victim.get()) Destroy(v);
  }
};

TEST(Physics, DestroyedObjectsLoseTheirBodies) {
  Engine e;
  BuildPit();
  GameObject& a = FallingBox("A", {-2, 0, 0});
  GameObject& b = FallingBox("B", {0, 0, 0});
  GameObject& parent = CreateObject("Parent");
  GameObject& child = FallingBox("Child", {2, 0, 0});
  child.SetParent(&parent);
  RunFor(e, 0.5);
  PhysicsSystem& physics = Physics(e);
  ASSERT_EQ(physics.bodyCount(), 6u);
  Vec2 at = a.position().xy();

  // Destroyed between frames, inside a fixed step, and as part of a subtree.
  e.Destroy(&a);
  CreateObject("Destroyer").AddComponent<Destroyer>().victim = &b;
  e.Destroy(&parent);
  RunFor(e, 0.5);
  EXPECT_EQ(physics.bodyCount(), 3u);
  EXPECT_FALSE(Physics2D::Raycast(at, {0, 0}));

  // A scene load takes the rest; the engine going takes the persistent ones.
  e.RegisterScene("Empty", [](Scene&) {});
  GameObject& keeper = FallingBox("Keeper", {0, 0, 0});
  e.DontDestroyOnLoad(&keeper);
  RunFor(e, 0.1);
  e.LoadSceneNow("Empty");
  RunFor(e, 0.1);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_TRUE(physics.HasBody(keeper));
}

TEST(Physics, TemplateCopyGetsItsOwnBody) {
  Engine e;
  BuildPit();
  GameObject& templ = FallingBox("Tile", {-2, 0, 0});
  RunFor(e, 0.1);
  GameObject& copy = Instantiate(templ, {2, 3, 0}, 0);
  RunFor(e, 0.1);
  PhysicsSystem& physics = Physics(e);
  EXPECT_TRUE(physics.HasBody(templ));
  EXPECT_TRUE(physics.HasBody(copy));
  EXPECT_EQ(physics.bodyCount(), 5u);

  Handle<GameObject> copyHandle(&copy);
  e.Destroy(&templ);
  RunFor(e, 3);
  ASSERT_TRUE(copyHandle);
  EXPECT_EQ(physics.bodyCount(), 4u);
  EXPECT_NEAR(copy.position().x, 2, 0.01f);
  EXPECT_NEAR(copy.position().y, -4.6f, 0.02f);
  EXPECT_TRUE(copy.GetComponent<Rigidbody2D>()->IsSleeping());
}

TEST(Physics, BodiesFollowActivityEnabledFlagsAndShapeEdits) {
  Engine e;
  BuildPit();
  GameObject& tile = FallingBox("Tile", {0, 0, 0});
  auto* box = tile.GetComponent<BoxCollider2D>();
  auto* rb = tile.GetComponent<Rigidbody2D>();
  RunFor(e, 0.1);
  PhysicsSystem& physics = Physics(e);
  EXPECT_TRUE(physics.HasBody(tile));

  tile.SetActive(false);
  RunFor(e, 0.1);
  EXPECT_FALSE(physics.HasBody(tile));
  Vec3 held = tile.position();
  RunFor(e, 0.5);
  EXPECT_EQ(tile.position(), held);

  tile.SetActive(true);
  rb->enabled = false;
  RunFor(e, 0.1);
  EXPECT_FALSE(physics.HasBody(tile));
  rb->enabled = true;
  RunFor(e, 3);
  EXPECT_TRUE(physics.HasBody(tile));
  EXPECT_NEAR(tile.position().y, -4.6f, 0.02f);

  // A taller box stands higher; a collider switched off lets the tile drop.
  box->size = {0.8f, 2};
  RunFor(e, 2);
  EXPECT_NEAR(tile.position().y, -4, 0.02f);
  box->enabled = false;
  RunFor(e, 1);
  EXPECT_LT(tile.position().y, -6);
}

TEST(Physics, TileScaledToNothingKeepsRunning) {
  Engine e;
  BuildPit();
  GameObject& tile = FallingBox("Tile", {0, 0, 0});
  RunFor(e, 0.5);
  tile.localScale = {0, 0, 1};
  RunFor(e, 0.1);
  EXPECT_TRUE(std::isfinite(tile.position().y));
  EXPECT_TRUE(Physics(e).HasBody(tile));
}

struct InputProbe : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::Extra;
  int frames = 0;
  void OnInput() override { ++frames; }
};

// The first physics component can appear inside another system's work, such
// as a button click building a board, while more systems wait for their turn.
TEST(Physics, FirstBodyMadeByAButtonClick) {
  Engine e;
  e.RegisterScene("Menu", [](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s);
    ui::MakeButton(canvas, "Drop", "", "Drop", {0, 0}, {200, 100}).SetOnClick("Drop", [] {
      FallingBox("Tile", {0, 0, 0});
    });
  });
  e.LoadSceneNow("Menu");
  InputProbe& probe = e.System<InputProbe>();
  e.Tick(kFrame);
  InputOf(e).PointerDown({360, 640});
  e.Tick(kFrame);
  InputOf(e).PointerUp({360, 640});
  e.Tick(kFrame);
  RunFor(e, 0.5);
  GameObject* tile = e.activeScene()->Find("Tile");
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(Physics(e).HasBody(*tile));
  EXPECT_LT(tile->position().y, -0.5f);
  EXPECT_EQ(probe.frames, 3 + 30);
}

}  // namespace
}  // namespace mg
