#include "ads/AdsSetup.h"

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/ad_sdk/AdsBehaviour.h"
#include "platform/core/SafeText.h"
#include "platform/core/Log.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "platform/remote_config/RemoteConfigSource.h"

namespace mg {

bool ConfigureAds(const std::string& adsFile, const std::string& remoteConfigUrl,
                  std::string* error) {
  ad_sdk::AdsBehaviour behaviour;
  std::string why;
  if (!adsFile.empty() && !ad_sdk::LoadAdsBehaviourFile(adsFile, &behaviour, &why)) {
    *error = "--ads: " + why;
    Log::Error("ads: " + *error);
    return false;
  }
  // Checked first so that the message can say what is wrong with it.
  SourceUrl parsed;
  if (!ParseSourceUrl(remoteConfigUrl, &parsed, &why)) {
    *error = "--remote-config '" + ShortenInput(remoteConfigUrl) + "': " + why;
    Log::Error("ads: " + *error);
    return false;
  }
  // Without a URL the service keeps its initial state: no source.
  if (!remoteConfigUrl.empty() &&
      !RemoteConfigService::DefaultInstance().Configure(remoteConfigUrl)) {
    *error = "--remote-config '" + ShortenInput(remoteConfigUrl) + "' was refused";
    return false;
  }
  ad_sdk::AdNetworkSimulator::Current().SetBehaviour(behaviour);
  return true;
}

}  // namespace mg
