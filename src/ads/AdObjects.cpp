#include "ads/AdObjects.h"

#include "ads/AdNetworks.h"
#include "ads/FireBaseController.h"
#include "ads/ZelAds.h"

namespace mg {

void CreatePersistentAdObjects(Scene& scene) {
  scene.CreateObject("FireBaseController").AddComponent<FireBaseController>();
  scene.CreateObject("ZelAds").AddComponent<ZelAds>();
  for (const AdNetworkRow& row : AdNetworkTable()) row.create(scene);
}

}  // namespace mg
