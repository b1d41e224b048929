#pragma once

// Rigid bodies and the 2D ray casts the games use (Physics2D::Raycast).

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/world/Collider2D.h"

namespace mg {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body moved by the physics world (Box2D), stepped in the fixed steps. The
// enabled colliders of its object, and of descendants that carry no
// Rigidbody2D of their own, become its shapes; colliders with no body above
// them make static bodies of their own. A disabled Rigidbody2D takes its
// shapes out of the simulation. The body itself lives in the PhysicsSystem,
// keyed by the object, so a template copy gets a body of its own.
class Rigidbody2D : public Component {
  MG_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  // Total mass in kilograms, spread over the shapes.
  float mass = 1;
  bool freezeRotation = false;
  // Read back after each step; writing them pushes the body at the next step.
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second

  // Whether the body has come to rest (false until it has a body).
  bool IsSleeping() const;
  // Sets the velocity and wakes the body now.
  void SetVelocity(Vec2 v);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  // Along the ray from its origin; 0 for point queries.
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries against the colliders of the current engine's loaded scenes. They
// read the objects' current transforms, so they work before any physics step
// and right after game code has moved things. Triggers count.
class Physics2D {
 public:
  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  // A ray from `origin` along `direction` for `distance` units; the first
  // collider it enters, or one that contains the origin (at distance 0).
  // With direction zero it is a point query (see OverlapPoint) and
  // `distance` does not matter. Only colliders on the mask's layers count.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e9f,
                              uint32_t layerMask = 0xffffffffu);
  // Every hit, nearest first; for a point query, topmost first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e9f,
                                              uint32_t layerMask = 0xffffffffu);
  // The topmost collider containing the point: the one whose object's
  // renderer draws last (objects without a renderer count as "Default",
  // order 0); among equals, the most recently created object.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = 0xffffffffu);
};

}  // namespace mg
