#pragma once

// The orthographic camera that maps world units onto the canvas.

#include <nlohmann/json_fwd.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace mg {

// How world units (y up) map onto the 720 x 1280 canvas (origin top left, y
// down): an orthographic view `orthographicSize` units high above and below
// `center`, as wide as the canvas aspect makes it. The view never rotates.
struct CameraView {
  Vec2 center;
  float orthographicSize = 6.4f;

  // Canvas pixels per world unit (100 for the default view).
  float PixelsPerUnit() const;
  // The world point under a canvas point, at z = 0.
  Vec3 ScreenToWorldPoint(Vec2 canvasPoint) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;

  // The main camera's view, or the default one (size 6.4 at the origin) when
  // there is no camera.
  static CameraView Main();
};

// The world's orthographic camera, centred on its object's world position.
class Camera : public Component {
  MG_COMPONENT(Camera)
 public:
  // Half the visible height in world units; the width follows the canvas aspect.
  float orthographicSize = 6.4f;
  Color backgroundColor = Color::Hex(0x20304a);

  void Awake() override;
  void OnDestroy() override;
  // The first camera to wake of those that are alive, active and enabled in
  // the current engine's loaded scenes (the persistent scene included); null
  // when there is none.
  static Camera* main();

  CameraView view() const;
  // Canvas pixels (origin top left, y down) to world units (z = 0), and back.
  Vec3 ScreenToWorldPoint(Vec2 canvasPoint) const { return view().ScreenToWorldPoint(canvasPoint); }
  Vec2 WorldToScreenPoint(Vec3 world) const { return view().WorldToScreenPoint(world); }
  float PixelsPerUnit() const { return view().PixelsPerUnit(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
