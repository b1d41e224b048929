#pragma once

#include "platform/core/Engine.h"

namespace mg {

// One wandering chicken of Concentration: it heads for a random point of the
// board, slowing as it nears it, and turns its head (+y) towards it, until
// the controller stops the flock.
class ChickenController : public Component {
  MG_COMPONENT(ChickenController)
 public:
  // Share of the remaining way covered per second.
  float speed = 1.5f;
  // Share of the remaining turn made per second.
  float rotateSpeed = 5;
  // World point the chicken heads for; z is 0.
  Vec3 newPosition;

  void PositionChange();
  void LookAt2D(Vec3 lookAtPosition);

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
