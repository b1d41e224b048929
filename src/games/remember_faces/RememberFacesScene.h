#pragma once

// Builds "4-RememberFaces"; its row of the game table names this builder.

#include "platform/core/Scene.h"

namespace mg {

// "4-RememberFaces": the presenting hint, the backdrop "ImageFaces" with the
// question line "WhoIsName", the "Holder" grid of face cards (each named
// "FaceCard", with a "Face" picture and a "Name" label), the result popups.
void BuildRememberFacesScene(Scene& scene);

}  // namespace mg
