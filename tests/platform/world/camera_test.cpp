/*
 * Checks how canvas pixels map to world units and which camera counts as the main one. The
 * parameterised cases build a fresh engine with or without a camera, convert one point both ways
 * through CameraView and compare it with values worked out by hand. The plain tests create, switch
 * off, destroy and reload cameras and read Camera::main() after those steps. Canvas y grows
 * downwards and world y upwards, and canvas (360, 640) shows the point the camera stands on.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/world/World.h"

namespace mg {
namespace {

// When withCamera is false, orthographicSize only serves as the expected size of the fallback
// view, and cameraPosition is not read.
struct MappingCase {
  const char* name;
  bool withCamera;
  float orthographicSize;
  Vec3 cameraPosition;
  Vec2 canvas;
  Vec2 world;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name << ": canvas (" << c.canvas.x << ", " << c.canvas.y << ") is world (" << c.world.x
      << ", " << c.world.y << ")";
}

class CameraMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(CameraMapping, MapsCanvasToWorldAndBack) {
  const MappingCase& c = GetParam();
  Engine e;
  if (c.withCamera) {
    GameObject& o = e.CreateObject("Main Camera");
    o.localPosition = c.cameraPosition;
    o.AddComponent<Camera>().orthographicSize = c.orthographicSize;
  }
  CameraView view = CameraView::Main();
  Vec3 w = view.ScreenToWorldPoint(c.canvas);
  EXPECT_NEAR(w.x, c.world.x, 1e-4f);
  EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  EXPECT_EQ(w.z, 0);
  Vec2 back = view.WorldToScreenPoint({c.world.x, c.world.y, 0});
  // This tolerance is in pixels, where one world unit is 64 to 128 px, so it is wider than the one
  // for world units.
  EXPECT_NEAR(back.x, c.canvas.x, 1e-3f);
  EXPECT_NEAR(back.y, c.canvas.y, 1e-3f);
  // 640 is half the canvas height, and the size is half the visible height in world units: size 5
  // gives 640 / 5 = 128 px per unit.
  EXPECT_NEAR(view.PixelsPerUnit(), 640 / c.orthographicSize, 1e-4f);
  if (c.withCamera) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vec3 direct = cam->ScreenToWorldPoint(c.canvas);
    EXPECT_NEAR(direct.x, c.world.x, 1e-4f);
    EXPECT_NEAR(direct.y, c.world.y, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraMapping,
    testing::Values(
        // Without a camera: size 6.4 at the origin, 100 px per unit.
        MappingCase{"DefaultCentre", false, 6.4f, {}, {360, 640}, {0, 0}},
        MappingCase{"DefaultTopLeft", false, 6.4f, {}, {0, 0}, {-3.6f, 6.4f}},
        MappingCase{"DefaultBottomRight", false, 6.4f, {}, {720, 1280}, {3.6f, -6.4f}},
        MappingCase{"Size5TopLeft", true, 5, {}, {0, 0}, {-2.8125f, 5}},
        MappingCase{"Size5BelowRight", true, 5, {}, {488, 896}, {1, -2}},
        MappingCase{"Size10Moved", true, 10, {2, -3, -10}, {424, 768}, {3, -5}},
        MappingCase{"Size10MovedCentre", true, 10, {2, -3, -10}, {360, 640}, {2, -3}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

TEST(Camera, MainIsFirstAwokenCameraThatIsActiveAndEnabled) {
  Engine e;
  e.RegisterScene("Game", [](Scene& s) {
    // The two unusable cameras come first, so picking the oldest one without looking at its flags
    // would return "Off" or "Hidden".
    s.CreateObject("Off").AddComponent<Camera>().enabled = false;
    GameObject& hidden = s.CreateObject("Hidden");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    s.CreateObject("Main").AddComponent<Camera>().orthographicSize = 5;
    s.CreateObject("Second").AddComponent<Camera>();
  });
  e.LoadSceneNow("Game");
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject().name, "Main");

  // No frame runs between Destroy and the next query, so the destroyed camera has to drop out at
  // once.
  e.Destroy(&Camera::main()->gameObject());
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject().name, "Second");

  e.Destroy(&Camera::main()->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(CameraView::Main().orthographicSize, 6.4f);
}

TEST(Camera, PersistentCameraOutlivesSceneLoadsAndReplacedScenesLeaveNone) {
  Engine e;
  e.RegisterScene("A", [](Scene& s) { s.CreateObject("CamA").AddComponent<Camera>(); });
  e.RegisterScene("B", [](Scene&) {});
  e.LoadSceneNow("A");
  ASSERT_NE(Camera::main(), nullptr);
  e.LoadSceneNow("B");
  EXPECT_EQ(Camera::main(), nullptr);

  GameObject& keeper = e.CreateObject("Keeper");
  keeper.AddComponent<Camera>().orthographicSize = 8;
  e.DontDestroyOnLoad(&keeper);
  // Loading "A" brings CamA back, so two usable cameras now compete.
  e.LoadSceneNow("A");
  ASSERT_NE(Camera::main(), nullptr);
  // The persistent camera woke first.
  EXPECT_EQ(Camera::main()->gameObject().name, "Keeper");
}

TEST(Camera, CameraOfAnEngineThatIsGoneIsNotMain) {
  {
    Engine e;
    e.CreateObject("Cam").AddComponent<Camera>();
    ASSERT_NE(Camera::main(), nullptr);
  }
  Engine next;
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace mg
