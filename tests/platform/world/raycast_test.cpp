/*
 * Checks Physics2D point and ray queries against box and circle colliders, without ticking the
 * engine, so results must come from the transforms and flags as they stand at the call. A zero
 * direction makes a query at a single point, whose hits are ordered by what is drawn on top. A
 * nonzero direction makes a ray, whose hits are ordered by distance. The helpers create objects
 * through the free CreateObject, so a test needs a live Engine before it calls them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/world/World.h"

namespace mg {
namespace {

GameObject& Box(const char* name, Vec3 pos, Vec2 size, float rotation = 0,
                Vec3 scale = Vec3::One()) {
  GameObject& o = CreateObject(name);
  o.localPosition = pos;
  o.localRotation = rotation;
  o.localScale = scale;
  o.AddComponent<BoxCollider2D>().size = size;
  return o;
}

GameObject& Circle(const char* name, Vec3 pos, float radius, Vec3 scale = Vec3::One()) {
  GameObject& o = CreateObject(name);
  o.localPosition = pos;
  o.localScale = scale;
  o.AddComponent<CircleCollider2D>().radius = radius;
  return o;
}

// An empty string stands for no hit, so misses and hits can be compared in the same way. The
// distance of 20 has no effect on which shapes a point query finds here.
std::string HitName(Vec2 p, uint32_t mask = LayerMask::kEverything) {
  RaycastHit2D hit = Physics2D::Raycast(p, {0, 0}, 20, mask);
  return hit ? hit.collider->gameObject().name : "";
}

struct PointCase {
  Vec2 point;
  const char* expected;  // "" for no hit
};

// Shapes as the games build them, queried before any frame has run.
TEST(PointRaycast, FindsTheShapeUnderThePointFromCurrentTransforms) {
  Engine e;
  // 2 x 1 box turned by 90 degrees: 1 wide, 2 high.
  Box("Turned", {-3, 0, 0}, {2, 1}, 90);
  // 1 x 1 box turned by 45 degrees: a diamond reaching 0.707 along the axes.
  Box("Diamond", {0, 3, 0}, {1, 1}, 45);
  // Radius 0.5 scaled by max(|-3|, 1) = 3.
  Circle("Big", {3, 0, 0}, 0.5f, {-3, 1, 1});
  // Offset in local space, carried through scale (2) and rotation (90).
  GameObject& off = Box("Offset", {0, -4, 0}, {0.5f, 0.5f}, 90, {2, 2, 1});
  // The offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and added to (0,
  // -4), so the box is centred on (0, -2) and is 1 unit wide. That is why (0, -4), the object's
  // own position, misses.
  off.GetComponent<BoxCollider2D>()->offset = {1, 0};

  // Several misses lie inside a shape's bounding box but outside the shape. For "Big", (4.1, 1.1)
  // is 1.1 away on both axes, which is about 1.556 from the centre and beyond the radius of 1.5.
  // For "Diamond", (0.4, 3.4) has 0.4 + 0.4 = 0.8, more than the reach of 0.707.
  const PointCase cases[] = {
      {{-3, 0.9f}, "Turned"},  {{-3.45f, 0}, "Turned"}, {{-2.3f, 0}, ""},       {{-3, 1.2f}, ""},
      {{0, 3.65f}, "Diamond"}, {{0.4f, 3.4f}, ""},      {{0.6f, 3}, "Diamond"}, {{3, 1.45f}, "Big"},
      {{4.4f, 0}, "Big"},      {{3, 1.6f}, ""},         {{4.1f, 1.1f}, ""},     {{0, -2}, "Offset"},
      {{0, -4}, ""},           {{0.45f, -2}, "Offset"}, {{0, 0}, ""},           {{10, 10}, ""},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point.x << ", " << c.point.y);
    EXPECT_EQ(HitName(c.point), c.expected);
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, std::string(c.expected) != "");
  }
}

TEST(PointRaycast, OnlyCollidersOnTheMaskLayersCount) {
  Engine e;
  int tiles = LayerMask::NameToLayer("WorldTiles");
  Box("Backdrop", {0, 0, 0}, {10, 10});
  Box("Tile", {0, 0, 0}, {1, 1}).layer = tiles;
  uint32_t tileMask = LayerMask::GetMask({"WorldTiles"});

  EXPECT_EQ(HitName({0, 0}, tileMask), "Tile");
  EXPECT_EQ(HitName({3, 3}, tileMask), "");
  EXPECT_EQ(HitName({3, 3}, LayerMask::GetMask({"Default"})), "Backdrop");
  // An empty mask selects no layer, so nothing is hit even where two colliders overlap.
  EXPECT_EQ(HitName({0, 0}, 0), "");
  auto all = Physics2D::RaycastAll({0, 0}, {0, 0}, 20, LayerMask::GetMask({"Default"}));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Backdrop");
}

TEST(PointRaycast, SkipsInactiveDisabledAndDestroyedButCountsTriggers) {
  Engine e;
  Box("Inactive", {0, 0, 0}, {1, 1}).SetActive(false);
  Box("Disabled", {0, 0, 0}, {1, 1}).GetComponent<BoxCollider2D>()->enabled = false;
  GameObject& parent = CreateObject("Parent");
  parent.SetActive(false);
  // The child's own active flag is left alone; only its parent is off, so the query has to take
  // the ancestors into account.
  GameObject& child = CreateObject("UnderInactive", &parent);
  child.AddComponent<BoxCollider2D>();
  GameObject& gone = Box("Gone", {0, 0, 0}, {1, 1});
  e.Destroy(&gone);
  EXPECT_EQ(HitName({0, 0}), "");

  Box("Trigger", {0, 0, 0}, {1, 1}).GetComponent<BoxCollider2D>()->isTrigger = true;
  EXPECT_EQ(HitName({0, 0}), "Trigger");
}

TEST(PointRaycast, TopmostFirstByRendererSortingThenNewestObject) {
  Engine e;
  GameObject& item = Box("OnItem", {0, 0, 0}, {4, 4});
  // "Item" ranks above "Default", and "Background" below it. The sorting layer is compared first,
  // then sortingOrder, and creation order only breaks ties, which puts BareNew before BareOld.
  item.AddComponent<SpriteRenderer>().sortingLayerName = "Item";
  GameObject& itemHigh = Box("OnItemOrder2", {0, 0, 0}, {4, 4});
  auto& r = itemHigh.AddComponent<SpriteRenderer>();
  r.sortingLayerName = "Item";
  r.sortingOrder = 2;
  GameObject& bg = Box("OnBackground", {0, 0, 0}, {4, 4});
  bg.AddComponent<SpriteRenderer>().sortingLayerName = "Background";
  Box("BareOld", {0, 0, 0}, {4, 4});
  Box("BareNew", {0, 0, 0}, {4, 4});

  std::vector<std::string> names;
  for (auto& h : Physics2D::RaycastAll({0, 0}, {0, 0}, 20)) {
    names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(h.distance, 0);
    EXPECT_EQ(h.point, (Vec2{0, 0}));
  }
  // Objects without a renderer sort as "Default", order 0.
  std::vector<std::string> expected{"OnItemOrder2", "OnItem", "BareNew", "BareOld", "OnBackground"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name, "OnItemOrder2");
}

TEST(DirectedRaycast, HitsAreSortedByDistanceWithEntryPoints) {
  Engine e;
  Box("Far", {8, 0, 0}, {2, 2});
  Circle("Near", {3, 0, 0}, 1);
  // A diamond whose left corner is at x = 5 - 0.707.
  Box("Diamond", {5, 0, 0}, {1, 1}, 45);
  Box("Above", {5, 3, 0}, {1, 1});
  Box("Behind", {-3, 0, 0}, {1, 1});

  // The direction has length 2, yet "Near" is expected at distance 2, from 3 - 1, so distances are
  // in world units and not in multiples of the direction. "Above" starts at y = 2.5 and "Behind"
  // lies at negative x, so the ray meets neither.
  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "Near");
  EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 2, 1e-4f);
  EXPECT_EQ(hits[1].collider->gameObject().name, "Diamond");
  EXPECT_NEAR(hits[1].point.x, 5 - 0.70711f, 1e-3f);
  EXPECT_EQ(hits[2].collider->gameObject().name, "Far");
  EXPECT_NEAR(hits[2].point.x, 7, 1e-4f);

  // The distance cuts the ray short; the first hit comes from Raycast.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.5f).size(), 2u);
  RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider->gameObject().name, "Near");
  // The nearest surface is 2 units away, so a ray of 1.5 ends before it.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f));

  // A ray starting inside a collider hits it at once; then a slanted one.
  RaycastHit2D up = Physics2D::Raycast({5, 0}, {0, 1}, 20);
  ASSERT_TRUE(up);
  EXPECT_EQ(up.collider->gameObject().name, "Diamond");
  EXPECT_EQ(up.distance, 0);
  auto upHits = Physics2D::RaycastAll({5, 0}, {0, 1}, 20);
  ASSERT_EQ(upHits.size(), 2u);
  EXPECT_EQ(upHits[1].collider->gameObject().name, "Above");
  EXPECT_NEAR(upHits[1].point.y, 2.5f, 1e-4f);
  // The ray climbs one unit for each unit it moves left. At x = -2.5, the box's right side, it is
  // still at y = -0.7, below the box, so it enters through the bottom face at (-2.7, -0.5) after
  // 2.7 units on both axes.
  RaycastHit2D slant = Physics2D::Raycast({0, -3.2f}, {-3, 3}, 20);
  ASSERT_TRUE(slant);
  EXPECT_EQ(slant.collider->gameObject().name, "Behind");
  EXPECT_NEAR(slant.distance, 2.7f * std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(slant.point.x, -2.7f, 1e-4f);
  EXPECT_NEAR(slant.point.y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace mg
