#pragma once

#include <string>

#include "platform/core/Engine.h"

namespace mg {

// The one entry point through which the game asks for ads. (Placeholder until
// the mediator lands: it asks for nothing.)
class ZelAds : public Component {
  MG_COMPONENT_NOCOPY(ZelAds)
 public:
  static inline Handle<ZelAds> instance;
  void ShowBanner() {}
  void ShowInterstitial(const std::string& /*screen*/) {}
  bool IsInternetConnection() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
  }
};

}  // namespace mg
