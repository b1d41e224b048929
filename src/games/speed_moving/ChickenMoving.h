#pragma once

// One running chicken of Speed Moving, until the controller stops the race. Its speed is
// given by the controller when the race starts.

#include "shell/WanderingChicken.h"

namespace mg {

class ChickenMoving : public WanderingChicken {
  MG_COMPONENT(ChickenMoving)
 public:
  // The track: x in [-5, 5], y in [-5.5, 5.5].
  ChickenMoving() : WanderingChicken(0.f, {5.f, 5.5f}) {}

 protected:
  bool Stopped() const override;
};

}  // namespace mg
