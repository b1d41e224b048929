#pragma once

// A component that spins its object about the vertical axis.

#include "platform/core/Engine.h"

namespace mg {

// Spins its object about the vertical axis at 100 degrees a second. The engine
// turns objects about z only, so the y turn is drawn as the width it projects.
class Rotate : public Component {
  MG_COMPONENT(Rotate)
 public:
  Vec3 angle;

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  float baseScaleX_ = 1;
};

}  // namespace mg
