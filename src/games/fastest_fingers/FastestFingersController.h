#pragma once

// The do-nothing controller of "23-FastestFingers".

#include "platform/core/Engine.h"

namespace mg {

// The controller of "23-FastestFingers". It has no fields and does nothing.
class FastestFingersController : public Component {
  MG_COMPONENT(FastestFingersController)
};

}  // namespace mg
