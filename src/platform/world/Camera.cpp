#include "platform/world/Camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Ui.h"

namespace mg {
namespace {

// Cameras in the order they woke. Handles, so an object freed without its
// OnDestroy (a scene outside any engine) cannot leave a dangling entry.
std::vector<Handle<Camera>>& Cameras() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}

}  // namespace

// Full canvas height over full view height: 1280 / (2 * 6.4) = 100. orthographicSize must not be
// 0.
float CameraView::PixelsPerUnit() const { return kCanvasHeight / (2 * orthographicSize); }

// In the default view, canvas point (460, 540) gives world (1, 1); the minus sign turns y-down
// into y-up.
Vec3 CameraView::ScreenToWorldPoint(Vec2 canvasPoint) const {
  float ppu = PixelsPerUnit();
  return {center.x + (canvasPoint.x - kCanvasWidth / 2) / ppu,
          center.y - (canvasPoint.y - kCanvasHeight / 2) / ppu, 0};
}

Vec2 CameraView::WorldToScreenPoint(Vec3 world) const {
  float ppu = PixelsPerUnit();
  return {kCanvasWidth / 2 + (world.x - center.x) * ppu,
          kCanvasHeight / 2 - (world.y - center.y) * ppu};
}

CameraView CameraView::Main() {
  if (Camera* c = Camera::main()) return c->view();
  return {};
}

void Camera::Awake() { Cameras().emplace_back(this); }

void Camera::OnDestroy() {
  std::erase_if(Cameras(), [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto& cameras = Cameras();
  // Dropping dead handles first lets the loop use each get() without a null check.
  std::erase_if(cameras, [](const Handle<Camera>& h) { return !h; });
  for (auto& h : cameras) {
    Camera* c = h.get();
    Scene* s = c->gameObject().scene();
    // The list is shared by all engines, so cameras from scenes this engine has not loaded are
    // passed over.
    bool loaded = s && (s == e->activeScene() || s == &e->persistentScene());
    if (loaded && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

CameraView Camera::view() const { return {gameObject().position().xy(), orthographicSize}; }

void Camera::Fields(FieldVisitor& v) { MG_FIELD(v, orthographicSize); }

}  // namespace mg
