#include "platform/world/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/world/PhysicsSystem.h"

namespace mg {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

Vec2 Collider2D::WorldCenter() const { return gameObject().TransformPoint(Vec3(offset)).xy(); }

void Collider2D::OnEnable() {
  if (Engine* e = Engine::CurrentOrNull()) e->System<PhysicsSystem>().MarkDirty(gameObject());
}

void Collider2D::OnDisable() {
  // FindSystem rather than System, so that disabling or tearing down a collider does not bring a
  // physics system into being.
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* physics = e->FindSystem<PhysicsSystem>()) physics->MarkDirty(gameObject());
}

void Collider2D::OnDestroy() { OnDisable(); }

Vec2 BoxCollider2D::WorldHalfExtents() const {
  Vec3 s = gameObject().lossyScale();
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  Vec2 h = WorldHalfExtents();
  // Undoing the rotation puts the point in the box's frame, where the test is axis-aligned.
  Vec2 d = math::Rotate(worldPoint - WorldCenter(), -gameObject().rotation());
  return std::abs(d.x) <= h.x && std::abs(d.y) <= h.y;
}

Rect BoxCollider2D::WorldBounds() const {
  Vec2 h = WorldHalfExtents();
  Vec2 c = WorldCenter();
  float r = gameObject().rotation() * math::kDeg2Rad;
  float cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
  // Half extents (2, 1) turned by 90 degrees give ex = 1 and ey = 2.
  float ex = cs * h.x + sn * h.y, ey = sn * h.x + cs * h.y;
  return {c.x - ex, c.y - ey, 2 * ex, 2 * ey};
}

float BoxCollider2D::RayEntry(Vec2 origin, Vec2 direction) const {
  // Slab test in the box's own frame; rotation keeps distances.
  float rot = gameObject().rotation();
  Vec2 h = WorldHalfExtents();
  Vec2 o = math::Rotate(origin - WorldCenter(), -rot);
  Vec2 d = math::Rotate(direction, -rot);
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  const float oa[2] = {o.x, o.y}, da[2] = {d.x, d.y}, ha[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to this pair of sides never crosses them: it misses if it starts outside
    // them, otherwise they set no limit. This also avoids dividing by zero.
    if (std::abs(da[i]) < 1e-9f) {
      if (std::abs(oa[i]) > ha[i]) return -1;
      continue;
    }
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
  }
  if (tmax < 0 || tmin > tmax) return -1;
  // With half extents (1, 1), a ray from (-3, 0) along (1, 0) relative to the box has tmin 2 and
  // tmax 4, so it enters at 2. An origin inside gives a negative tmin, raised to 0.
  return std::max(tmin, 0.f);
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  MG_FIELD(v, size);
  MG_FIELD(v, offset);
}

float CircleCollider2D::WorldRadius() const {
  Vec3 s = gameObject().lossyScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
  Vec2 d = worldPoint - WorldCenter();
  float r = WorldRadius();
  return Dot(d, d) <= r * r;
}

Rect CircleCollider2D::WorldBounds() const {
  Vec2 c = WorldCenter();
  float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

float CircleCollider2D::RayEntry(Vec2 origin, Vec2 direction) const {
  Vec2 oc = origin - WorldCenter();
  float r = WorldRadius();
  float c = Dot(oc, oc) - r * r;
  if (c <= 0) return 0;
  float b = Dot(oc, direction);
  // Solves t*t + 2*b*t + c = 0, which relies on a unit direction. With radius 1 and oc (-3, 0)
  // along (1, 0), b = -3, c = 8 and disc = 1, so entry is at 2.
  float disc = b * b - c;
  if (disc < 0) return -1;
  // Outside the circle both roots share a sign; negative means it lies behind.
  return -b - std::sqrt(disc);
}

void CircleCollider2D::Fields(FieldVisitor& v) {
  MG_FIELD(v, radius);
  MG_FIELD(v, offset);
}

}  // namespace mg
