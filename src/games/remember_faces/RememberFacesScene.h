#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace mg {

// "4-RememberFaces": the presenting hint, the backdrop "ImageFaces" with the
// question line "WhoIsName", the "Holder" grid of face cards (each named
// "FaceCard", with a "Face" picture and a "Name" label), the result popups.
void BuildRememberFacesScene(Scene& scene);
// Registers the scene under its name.
void RegisterRememberFacesScene(Engine& engine);

}  // namespace mg
