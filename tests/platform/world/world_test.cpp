/*
 * Checks how world objects are ordered for drawing, where they appear on the canvas and what their
 * components report in a dump. Sorting layer names become indices, and world::DrawOrder sorts
 * renderers by that index, then by order, then by place in the hierarchy. The rectangle cases give
 * one object a single component, ask world::CanvasRect for its bounds and compare them with pixels
 * worked out by hand. Those cases have no camera and so use the default view of 100 px per unit,
 * while a separate test adds a camera to show that the bounds follow it.
 */
#include "platform/world/World.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mg {
namespace {

TEST(SortingLayers, KnownLayersInFixedOrderUnknownAppendedOnFirstUse) {
  const char* known[] = {"Background", "Default", "Item", "Effect", "ForeGround", "UI", "Top"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(SortingLayers::IndexOf(known[i]), i) << known[i];
  int first = SortingLayers::IndexOf("ZzWorldTestFirst");
  int second = SortingLayers::IndexOf("ZzWorldTestSecond");
  // Layers added on first use outlive a single call, so another test in the same process may
  // already have appended some. The index is therefore only bounded from below, while the next new
  // name must follow directly.
  EXPECT_GE(first, 7);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(SortingLayers::IndexOf("ZzWorldTestFirst"), first);
  // Names are matched exactly.
  EXPECT_GT(SortingLayers::IndexOf("foreground"), 6);
}

// Creates the child through its parent's own scene, so it can be used inside a scene builder. It
// returns the renderer, so callers can reach the object through gameObject() to nest or deactivate
// it.
SpriteRenderer& Sprite(GameObject& parent, const char* name, const char* layer, int order) {
  GameObject& o = parent.scene()->CreateObject(name, &parent);
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

std::vector<std::string> DrawnNames(const Engine& e) {
  std::vector<std::string> names;
  for (WorldRenderer* r : world::DrawOrder(e)) names.push_back(r->gameObject().name);
  return names;
}

TEST(DrawOrder, ByLayerThenOrderThenHierarchy) {
  Engine e;
  e.RegisterScene("Board", [](Scene& s) {
    GameObject& board = s.CreateObject("Board");
    // Created first with a low order but drawn last, since the layer outranks both the order and
    // the hierarchy. "Back" shows the reverse: its order of 100 does not lift it out of
    // "Background".
    Sprite(board, "UiTop", "UI", -5);
    Sprite(board, "ItemA", "Item", 0);
    GameObject& nested = Sprite(board, "ItemB", "Item", 0).gameObject();
    // A child draws after its parent on equal keys.
    Sprite(nested, "ItemBChild", "Item", 0);
    Sprite(board, "ItemOrderMinus", "Item", -1);
    Sprite(board, "Back", "Background", 100);
    GameObject& label = s.CreateObject("Label", &board);
    // Text and sprites are sorted in one list. With the same layer and order as ItemA and ItemB,
    // the label falls behind them only by its later place in the hierarchy.
    label.AddComponent<TextMesh>().sortingLayerName = "Item";
    // The renderers that must be left out sit on "Top", so one that slipped through would appear
    // at the end of the list.
    Sprite(board, "Hidden", "Top", 0).gameObject().SetActive(false);
    Sprite(board, "Off", "Top", 0).enabled = false;
    GameObject& inactive = s.CreateObject("InactiveParent", &board);
    inactive.SetActive(false);
    Sprite(inactive, "UnderInactive", "Top", 0);
  });
  e.LoadSceneNow("Board");
  GameObject& keeper = e.CreateObject("Keeper");
  keeper.AddComponent<SpriteRenderer>();  // "Default", 0
  e.DontDestroyOnLoad(&keeper);
  GameObject& gone = e.CreateObject("Gone");
  gone.AddComponent<SpriteRenderer>().sortingLayerName = "Top";
  e.Destroy(&gone);

  std::vector<std::string> expected{"Back",  "Keeper",     "ItemOrderMinus", "ItemA",
                                    "ItemB", "ItemBChild", "Label",          "UiTop"};
  EXPECT_EQ(DrawnNames(e), expected);
}

// The anchor and text are only read for the Text kind; other cases leave them empty. The sizes of
// the shapes are fixed in the test body, so the expected rectangles depend on them.
struct RectCase {
  const char* name;
  Vec3 position;
  float rotation;
  Vec3 scale;
  // What the object carries.
  enum Kind { Sprite, Text, Box, Circle } kind;
  TextAnchor anchor;
  const char* text;
  Rect expected;  // canvas pixels under the default view (100 px per unit)
};

void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name << ": rect [" << c.expected.x << ", " << c.expected.y << ", " << c.expected.w
      << ", " << c.expected.h << "]";
}

class WorldCanvasRect : public testing::TestWithParam<RectCase> {};

TEST_P(WorldCanvasRect, BoundsOnTheCanvas) {
  const RectCase& c = GetParam();
  Engine e;
  GameObject& o = e.CreateObject(c.name);
  o.localPosition = c.position;
  o.localRotation = c.rotation;
  o.localScale = c.scale;
  switch (c.kind) {
    case RectCase::Sprite:
      o.AddComponent<SpriteRenderer>().size = {2, 1};
      break;
    // At characterSize 1 a line is 1 unit high and a character counts as 0.6 units wide, so
    // "Hello\nab" takes 5 * 0.6 = 3 by 2 units. The anchor names the point of that block placed at
    // the object's position: LowerCenter puts the block above it, from y = 640 - 200 = 440.
    case RectCase::Text: {
      auto& t = o.AddComponent<TextMesh>();
      t.text = c.text;
      t.characterSize = 1;
      t.anchor = c.anchor;
      break;
    }
    case RectCase::Box:
      o.AddComponent<BoxCollider2D>().size = {1, 3};
      break;
    case RectCase::Circle:
      o.AddComponent<CircleCollider2D>().radius = 0.5f;
      break;
  }
  auto r = world::CanvasRect(o);
  // Stops the test here if there are no bounds, because the lines below dereference the optional.
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->x, c.expected.x, 0.01f);
  EXPECT_NEAR(r->y, c.expected.y, 0.01f);
  EXPECT_NEAR(r->w, c.expected.w, 0.01f);
  EXPECT_NEAR(r->h, c.expected.h, 0.01f);
}

// A 2 x 1 sprite turned by 45 degrees spans (2 + 1) * 0.7071 = 2.1213 units on both axes.
constexpr float kDiag = 212.132f;  // 1.5 * sqrt(2) units in pixels

// SpriteMovedScaled: (1, 2) maps to canvas (460, 440), and the scale (2, -1) makes the sprite 400
// x 100 px, so the corner is (260, 390); a negative scale must not give a negative height.
// CircleScaled: the larger scale, 3, applies to both axes, giving a radius of 1.5 units and a 300
// px square around (360, 740).
INSTANTIATE_TEST_SUITE_P(
    Objects, WorldCanvasRect,
    testing::Values(
        RectCase{
            "SpriteAtOrigin", {}, 0, Vec3::One(), RectCase::Sprite, {}, "", {260, 590, 200, 100}},
        RectCase{"SpriteMovedScaled",
                 {1, 2, 0},
                 0,
                 {2, -1, 1},
                 RectCase::Sprite,
                 {},
                 "",
                 {260, 390, 400, 100}},
        RectCase{
            "SpriteTurned90", {}, 90, Vec3::One(), RectCase::Sprite, {}, "", {310, 540, 100, 200}},
        RectCase{"SpriteTurned45",
                 {},
                 45,
                 Vec3::One(),
                 RectCase::Sprite,
                 {},
                 "",
                 {360 - kDiag / 2, 640 - kDiag / 2, kDiag, kDiag}},
        // Two lines, the longer of 5 characters: 3 x 2 units.
        RectCase{"TextCentre",
                 {},
                 0,
                 Vec3::One(),
                 RectCase::Text,
                 TextAnchor::MiddleCenter,
                 "Hello\nab",
                 {210, 540, 300, 200}},
        RectCase{"TextUpperLeft",
                 {},
                 0,
                 Vec3::One(),
                 RectCase::Text,
                 TextAnchor::UpperLeft,
                 "Hello\nab",
                 {360, 640, 300, 200}},
        RectCase{"TextLowerCenter",
                 {},
                 0,
                 Vec3::One(),
                 RectCase::Text,
                 TextAnchor::LowerCenter,
                 "Hello\nab",
                 {210, 440, 300, 200}},
        // Multi-byte characters count once.
        RectCase{"TextUtf8",
                 {},
                 0,
                 {0.5f, 0.5f, 1},
                 RectCase::Text,
                 TextAnchor::MiddleLeft,
                 "\xc3\xa9t\xc3\xa9",
                 {360, 615, 90, 50}},
        RectCase{"BoxTurned90",
                 {-1, 0, 0},
                 90,
                 Vec3::One(),
                 RectCase::Box,
                 {},
                 "",
                 {110, 590, 300, 100}},
        RectCase{"CircleScaled",
                 {0, -1, 0},
                 0,
                 {1, 3, 1},
                 RectCase::Circle,
                 {},
                 "",
                 {210, 590, 300, 300}}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST(WorldCanvasRectCamera, FollowsTheMainCameraAndIsAbsentForBareObjects) {
  Engine e;
  GameObject& cam = e.CreateObject("Camera");
  cam.localPosition = {1, 1, -10};
  cam.AddComponent<Camera>().orthographicSize = 2.5f;  // 256 px per unit
  GameObject& o = e.CreateObject("Tile");
  o.AddComponent<SpriteRenderer>().size = {1, 1};
  auto r = world::CanvasRect(o);
  ASSERT_TRUE(r);
  // The tile is one unit left of and below the camera, so its centre is at (360 - 256, 640 + 256)
  // = (104, 896), and half its size is 128 px. The negative x shows that bounds are not clipped to
  // the canvas.
  EXPECT_EQ(*r, (Rect{-24, 768, 256, 256}));
  EXPECT_FALSE(world::CanvasRect(e.CreateObject("Bare")).has_value());
}

TEST(WorldDump, ComponentsReportWhatThePlayerSees) {
  Engine e;
  GameObject& o = e.CreateObject("Thing");
  // The references taken here are still used after more components are added, so the test relies
  // on components keeping their address.
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = "tile_red";
  sprite.color = {1, 0.5f, 0, 1};
  sprite.sortingLayerName = "Item";
  sprite.sortingOrder = 3;
  auto& text = o.AddComponent<TextMesh>();
  text.text = "42";
  auto& box = o.AddComponent<BoxCollider2D>();
  box.size = {2, 3};
  box.offset = {0.5f, 0};
  auto& circle = o.AddComponent<CircleCollider2D>();
  circle.radius = 0.25f;
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.bodyType = RigidbodyType2D::Kinematic;
  rb.velocity = {1, -2};
  auto& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 5;

  // Dump adds its keys to an object the caller supplies. Whole objects are compared below, so an
  // unexpected extra key fails as well as a missing one. The fractions used, 0.5 and 0.25, are
  // exact in binary, which keeps float rounding out of the comparison.
  auto dump = [](const Component& c) {
    nlohmann::json j = nlohmann::json::object();
    c.Dump(j);
    return j;
  };
  EXPECT_EQ(dump(sprite), nlohmann::json::parse(R"({"sprite":"tile_red","color":[1,0.5,0,1],
      "sortingLayer":"Item","sortingOrder":3})"));
  EXPECT_EQ(dump(text), nlohmann::json::parse(R"({"text":"42","color":[0,0,0,1],
      "sortingLayer":"Default","sortingOrder":0})"));
  EXPECT_EQ(dump(box), nlohmann::json::parse(R"({"size":[2,3],"offset":[0.5,0]})"));
  EXPECT_EQ(dump(circle), nlohmann::json::parse(R"({"radius":0.25,"offset":[0,0]})"));
  EXPECT_EQ(dump(rb), nlohmann::json::parse(
                          R"({"bodyType":"Kinematic","velocity":[1,-2],"sleeping":false})"));
  EXPECT_EQ(dump(cam), nlohmann::json::parse(R"({"orthographicSize":5})"));
}

}  // namespace
}  // namespace mg
