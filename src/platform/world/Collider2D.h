#pragma once

// 2D collision shapes for ray casts and physics.

#include <nlohmann/json_fwd.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace mg {

// A 2D collision shape placed by its object's world position, rotation and
// lossy scale; `offset` is in the object's local space. The geometry below is
// computed from the current transform, so it holds before any physics step.
// Physics bodies are built from enabled colliders of active objects.
class Collider2D : public Component {
 public:
  Vec2 offset;
  // Triggers take no part in collisions but are found by point and ray queries.
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.f;

  // Whether the world point lies inside the collider (edges included).
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // Axis-aligned bounds in world units; x, y is the minimum corner.
  virtual Rect WorldBounds() const = 0;
  // Distance along a ray (unit `direction`) at which it enters the collider:
  // 0 when the origin is inside, negative when the ray misses.
  virtual float RayEntry(Vec2 origin, Vec2 direction) const = 0;
  // World centre of the shape (the offset carried through the transform).
  Vec2 WorldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class BoxCollider2D : public Collider2D {
  MG_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 worldPoint) const override;
  Rect WorldBounds() const override;
  float RayEntry(Vec2 origin, Vec2 direction) const override;
  // Half the box's size in world units (lossy scale applied, signs dropped).
  Vec2 WorldHalfExtents() const;
  void Fields(FieldVisitor& v) override;
};

class CircleCollider2D : public Collider2D {
  MG_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 worldPoint) const override;
  Rect WorldBounds() const override;
  float RayEntry(Vec2 origin, Vec2 direction) const override;
  // The radius scaled by the larger of |scale.x| and |scale.y|.
  float WorldRadius() const;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
