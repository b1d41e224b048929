#pragma once

// The Audience Network adapter: loads, shows and hides its banner and interstitial for the
// mediator.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "platform/ad_sdk/AudienceNetworkSdk.h"
#include "platform/core/Engine.h"

namespace mg {

// Drives the Audience Network SDK: one bottom banner and one interstitial at a
// time, each with a load state and bounded retries. Its ads are registered with
// its scene object and released with it. Lives for the whole run.
class ZelFacebook : public Component, public AdNetwork {
  MG_COMPONENT_NOCOPY(ZelFacebook)
 public:
  using Banner_State = AdBannerState;
  enum class _BannerState { SHOWED = 0, SHOWED_ON_TOP = 1, NONE = 2 };
  using Interstitial_State = AdInterstitialState;

  static inline Handle<ZelFacebook> instance;
  std::unique_ptr<audience::AdView> bannerView;
  std::unique_ptr<audience::InterstitialAd> interstitialAd;
  bool _isInterstitialopen = false;
  bool isInterstitialLoading = false;
  static inline std::string openInterstitalAtScreen;
  std::string androidInterstitial;
  std::string androidBanner;
  std::string iOSInterstitial;
  std::string iOSBanner;
  int countBannerRequest = 0;
  int countInterstitialRequest = 0;
  _BannerState _bannerStatte = _BannerState::NONE;
  Banner_State bannerState = Banner_State::None;
  Interstitial_State interstitialState = Interstitial_State::None;

  int CountBannerRequest() const override { return countBannerRequest; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsInternetConnection() const { return InternetReachable(); }
  void RequestBanner();
  void ShowBanner() override;
  bool bannerLoaded() const override { return bannerState == Banner_State::Loaded; }
  bool bannerLoading() const { return bannerState == Banner_State::Loading; }
  void HideBanner();
  bool isInterstitialIsLoaded() const override;
  bool isInterstitialIsOpening() const;
  void RequestInterstitial() override;
  void ShowInterstitial(const std::string& screen) override;
  void InterstitialWillClose();
  void InterstitialClosed();
  void InterstitialClicked();

  // The rest of what the mediator asks.
  bool BannerClicked() const override { return bannerState == Banner_State::Clicked; }
  void StartBannerRequest() override { RequestBanner(); }
  // The mediator's DestroyBanner() leaves this network's banner alone.
  void DestroyBannerOnRequest() override {}
  bool InterstitialOnScreen() const override;

  void Fields(FieldVisitor& v) override;

 private:
  // Views replaced while on screen: they stay there until a new banner is
  // shown over them, and are released then, by HideBanner or with the adapter.
  std::vector<std::unique_ptr<audience::AdView>> replacedViews_;
};

const char* ToString(ZelFacebook::_BannerState state);

}  // namespace mg
