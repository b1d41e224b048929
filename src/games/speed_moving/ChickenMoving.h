#pragma once

#include "platform/core/Engine.h"

namespace mg {

// One running chicken of Speed Moving: it heads for a random point of the
// board, slowing as it nears it, and turns its head (+y) towards it.
class ChickenMoving : public Component {
  MG_COMPONENT(ChickenMoving)
 public:
  // Share of the remaining way covered per second.
  float speed = 0;
  // Share of the remaining turn made per second.
  float rotateSpeed = 5;
  // World point the chicken runs to; z stays 0.
  Vec3 newPosition;

  void PositionChange();
  void LookAt2D(Vec3 lookAtPosition);

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
