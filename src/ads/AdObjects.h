#pragma once

// Makes the ads' run-long objects (remote settings, mediator, adapters); the loading scene calls
// it.

#include "platform/core/Scene.h"

namespace mg {

// Adds the objects of the ads subsystem that live for the whole run
// (remote settings controller, mediator, network adapters) to `scene`; the
// loading scene calls it next to creating GameManager.
void CreatePersistentAdObjects(Scene& scene);

}  // namespace mg
