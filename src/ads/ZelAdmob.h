#pragma once

// The AdMob adapter: loads, shows and hides its banner and interstitial for the mediator.

#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "platform/ad_sdk/AdMobSdk.h"
#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"

namespace mg {

// Drives the AdMob SDK: one bottom banner and one interstitial at a time, each
// with a load state and bounded retries. Loaded banners stay hidden until the
// mediator shows them. Lives for the whole run.
class ZelAdmob : public Component, public AdNetwork {
  MG_COMPONENT_NOCOPY(ZelAdmob)
 public:
  using Banner_State = AdBannerState;
  using Interstitial_State = AdInterstitialState;

  // Owned here; null before the first request and after DestroyBannerAdmob.
  std::unique_ptr<admob::BannerView> bannerView;
  std::unique_ptr<admob::InterstitialAd> interstitial;
  static inline Handle<ZelAdmob> instance;
  // Static, so it is shared by the whole process and can be read without an instance.
  static inline std::string openInterstitalAtScreen;
  bool isBannerLoaded = false;
  std::string AdmobIDAndroid;
  std::string AdmobIDIOS;
  std::string androidInterstitial;
  std::string androidBanner;
  std::string iOSInterstitial;
  std::string iOSBanner;
  // Retries since the last successful load, from 0 to 3. ZelAds::RequestBanner polls it and stops
  // waiting for AdMob at 3.
  int countBannerRequest = 0;
  int countInterstitialRequest = 0;
  Banner_State bannerState = Banner_State::None;
  Interstitial_State interstitialState = Interstitial_State::None;

  int CountBannerRequest() const override { return countBannerRequest; }

  void Awake() override;
  void Start() override;

  void InitAdmob();
  admob::AdRequest CreateAdRequest();
  Routine RequestBanner();
  void ShowBanner() override;
  bool bannerLoaded() const override { return bannerState == Banner_State::Loaded; }
  bool bannerLoading() const { return bannerState == Banner_State::Loading; }
  void HideBanner();
  void DestroyBannerAdmob();
  bool isInterstitialIsLoaded() const override;
  bool isInterstitialIsOpening() const;
  void RequestInterstitial() override;
  void ShowInterstitial(const std::string& screen) override;

  // The rest of what the mediator asks.
  bool BannerClicked() const override { return bannerState == Banner_State::Clicked; }
  void StartBannerRequest() override;
  void DestroyBannerOnRequest() override { DestroyBannerAdmob(); }
  bool InterstitialOnScreen() const override;

  void HandleAdLoaded(const void* sender, const admob::EventArgs& args);
  void HandleAdFailedToLoad(const void* sender, const admob::AdFailedToLoadEventArgs& args);
  void HandleAdOpened(const void* sender, const admob::EventArgs& args);
  void HandleAdClosed(const void* sender, const admob::EventArgs& args);
  void HandleAdLeftApplication(const void* sender, const admob::EventArgs& args);

  void HandleInterstitialLoaded(const void* sender, const admob::EventArgs& args);
  void HandleInterstitialFailedToLoad(const void* sender,
                                      const admob::AdFailedToLoadEventArgs& args);
  void HandleInterstitialOpened(const void* sender, const admob::EventArgs& args);
  void HandleInterstitialClosed(const void* sender, const admob::EventArgs& args);
  void HandleInterstitialLeftApplication(const void* sender, const admob::EventArgs& args);

  void Fields(FieldVisitor& v) override;

 private:
  // Subscription of HandleAdLoaded on the current bannerView; each new view overwrites it.
  int loadedToken_ = 0;
};


}  // namespace mg
