#pragma once

// The engine system that owns an engine's Box2D world and keeps it in step with the objects.

#include <cstddef>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace mg {

// Owns the Box2D world of an engine and keeps it in step with the scene
// objects. Created on first use (a collider or body being enabled).
//
// Bodies are built lazily: components mark their object when they are
// enabled or disabled, and at each fixed step the system (re)builds the
// bodies of marked objects and of objects whose colliders or body settings
// changed since the last step (an `enabled` flag flipped, a size or the
// object's scale changed). Before the step, objects that game code moved are
// teleported in Box2D; after it, moving bodies are written back to their
// objects. One world unit is one metre.
class PhysicsSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;
  PhysicsSystem();
  ~PhysicsSystem() override;

  void OnFixedStep(float dt) override;
  void OnObjectDestroyed(GameObject& obj) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // The object's physics components changed: look at it at the next step.
  void MarkDirty(GameObject& obj);
  // Pushes a velocity to the object's body now, waking it.
  void SetVelocity(const GameObject& obj, Vec2 v);

  // Box2D bodies that exist right now.
  size_t bodyCount() const;
  bool HasBody(const GameObject& obj) const;
  // False for objects without a body.
  bool IsSleeping(const GameObject& obj) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mg
