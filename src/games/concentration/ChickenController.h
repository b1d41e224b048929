#pragma once

// One wandering chicken of Concentration, until the controller stops the flock.

#include "shell/WanderingChicken.h"

namespace mg {

class ChickenController : public WanderingChicken {
  MG_COMPONENT(ChickenController)
 public:
  // The board: x in [-5, 5], y in [-6, 6].
  ChickenController() : WanderingChicken(1.5f, {5.f, 6.f}) {}

 protected:
  bool Stopped() const override;
};

}  // namespace mg
