#pragma once

// Restarts the active game scene, through the loading screen where it can.

namespace mg {

// Restarts the active game scene: through the loading screen when a
// GameManager can carry the scene name there, else by loading it again.
void ReplayActiveScene();

}  // namespace mg
