#pragma once

#include "platform/core/Engine.h"

namespace mg {

// Sends the back key of a not-yet-playable game to the level-select screen.
class PlaceholderController : public Component {
  MG_COMPONENT(PlaceholderController)
 public:
  void Update() override;
};

}  // namespace mg
