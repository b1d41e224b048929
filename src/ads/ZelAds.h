#pragma once

// The ad mediator, the game's one entry point for ads: ShowBanner, ShowInterstitial and the focus
// check.

#include <string>

#include "ads/ActionShowFullscreen.h"
#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"

namespace mg {

// The one entry point through which the game asks for ads. At every request
// it picks AdMob (ZelAdmob) or Audience Network (ZelFacebook) from the remote
// ad settings and the adapters' load states. Main thread only.
class ZelAds : public Component {
  MG_COMPONENT_NOCOPY(ZelAds)
 public:
  enum class Banner_Priority { Admob = 0, Facebook = 1 };
  enum class Interstitial_Priority { Admob = 0, Facebook = 1 };
  enum class Banner_State { Showed = 0, None = 1 };

  static inline Handle<ZelAds> instance;

  bool CallbackshowBanner = false;
  bool _IsCanShowBanner = false;
  Banner_State bannerState = Banner_State::None;
  Banner_Priority adBannerShow = Banner_Priority::Admob;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  void ShowBanner();
  void ShowInterstitial(const std::string& screen);
  bool IsInternetConnection() const;
  bool isInterstitialIsLoaded();
  void RequestInterstitial(bool resumgame);
  // True when a regained-focus interstitial may be shown.
  bool CanNotShowLostfocusInterstitial();
  bool IsEnableBannerAds();
  void DestroyBanner();
  void IsCanShowBanner();
  Routine RequestBanner();

  void Fields(FieldVisitor& v) override;
};

// What the adapters write when their banner goes on or off the screen;
// skipped while no mediator exists.
void SetMediatorBanner(ZelAds::Banner_State state);

const char* ToString(ZelAds::Banner_State state);
const char* ToString(ZelAds::Banner_Priority priority);

}  // namespace mg
