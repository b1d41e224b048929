#include "games/concentration/ChickenController.h"

#include "games/concentration/ConcentrationController.h"

namespace mg {

bool ChickenController::Stopped() const {
  const ConcentrationController* c = ConcentrationController::instance.get();
  return c && c->IsStopFly;
}

}  // namespace mg
