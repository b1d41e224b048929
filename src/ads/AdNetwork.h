#pragma once

// What the mediator asks of one ad network: the interface that each network's
// adapter (ZelAdmob, ZelFacebook) fills, and that ZelAds walks in the order
// the remote settings prefer (the table in AdNetworks.h).

#include <string>

namespace mg {

// The load states that both adapters keep, with the same values; each adapter
// names them as its own Banner_State and Interstitial_State.
enum class AdBannerState { Loaded = 0, LoadFailed = 1, Loading = 2, Clicked = 3, None = 4 };
enum class AdInterstitialState {
  Loaded = 0,
  LoadFailed = 1,
  Loading = 2,
  Clicked = 3,
  Opended = 4,
  Closed = 5,
  None = 6
};
const char* ToString(AdBannerState state);
const char* ToString(AdInterstitialState state);

class AdNetwork {
 public:
  AdNetwork() = default;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  virtual bool bannerLoaded() const = 0;
  // The user opened the banner's ad; it stays so until the banner loads again.
  virtual bool BannerClicked() const = 0;
  // Banner loads retried since the last one that succeeded.
  virtual int CountBannerRequest() const = 0;
  // Loads a banner unless one is loading or loaded.
  virtual void StartBannerRequest() = 0;
  virtual void ShowBanner() = 0;
  // What the mediator's DestroyBanner() asks of this network.
  virtual void DestroyBannerOnRequest() = 0;

  // Ready to show: loaded and not shown yet.
  virtual bool isInterstitialIsLoaded() const = 0;
  // Shown and not closed yet. A tap on its body leaves the application
  // through the ad, which is still there when the player comes back.
  virtual bool InterstitialOnScreen() const = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& screen) = 0;

 protected:
  ~AdNetwork() = default;
};

// Reachable through a carrier data network or a local area network.
bool InternetReachable();

}  // namespace mg
