#include "games/speed_moving/ChickenMoving.h"

#include "games/speed_moving/SpeedMovingController.h"

namespace mg {

bool ChickenMoving::Stopped() const {
  const SpeedMovingController* c = SpeedMovingController::instance.get();
  return c && c->IsNoMoving;
}

}  // namespace mg
