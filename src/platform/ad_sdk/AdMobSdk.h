#pragma once

// The simulated AdMob SDK that ZelAdmob drives: initialisation, banner views, interstitials,
// requests.

#include <string>

#include "platform/ad_sdk/AdEvent.h"
#include "platform/ad_sdk/SimulatedAd.h"
#include "platform/core/GameObject.h"

namespace mg::admob {

// The simulated AdMob SDK: initialisation, banner views, interstitials and
// requests. Loads are answered by ad_sdk::AdNetworkSimulator; every event is
// raised on the main thread. Use of a destroyed ad throws std::logic_error.

class MobileAds {
 public:
  static void Initialize(const std::string& appId);
  static const std::string& appId();
};

// A request with no targeting.
struct AdRequest {
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

// The standard banner: 320 x 50 points.
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

struct EventArgs {};
struct AdFailedToLoadEventArgs {
  std::string Message;
};
// Handlers get the ad that raised the event and the event's arguments.
using AdEventHandler = ad_sdk::AdEvent<const void*, const EventArgs&>;
using AdFailedEventHandler = ad_sdk::AdEvent<const void*, const AdFailedToLoadEventArgs&>;

// The events of every AdMob ad.
struct AdEvents {
  AdEventHandler OnAdLoaded;
  AdFailedEventHandler OnAdFailedToLoad;
  AdEventHandler OnAdOpening;
  AdEventHandler OnAdClosed;
  AdEventHandler OnAdLeavingApplication;

 protected:
  // A destroyed ad raises nothing more.
  void ClearEvents();
};

// A banner placed at the top or bottom of the screen. It is shown once it has
// an ad unless hidden; Hide and Show toggle that. Opening it (a tap) raises
// OnAdOpening and OnAdLeavingApplication and leaves the application; coming
// back raises OnAdClosed.
class BannerView : public ad_sdk::SimulatedAd, public AdEvents {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes it off the screen for good.
  void Destroy();

  bool destroyed() const { return released_; }
  bool hasAd() const { return hasAd_; }
  const std::string& adUnitId() const { return unitId_; }

 private:
  void Refresh();
  void Click();

  AdPosition position_;
  bool hidden_ = false;
  bool hasAd_ = false;
};

// A full-screen ad, shown once per load. Show raises OnAdOpening; a tap on it
// raises OnAdLeavingApplication and leaves the application; its close button
// raises OnAdClosed.
class InterstitialAd : public ad_sdk::SimulatedFullscreenAd, public AdEvents {
 public:
  explicit InterstitialAd(std::string adUnitId);

  void LoadAd(const AdRequest& request);
  // Loaded and not shown yet.
  bool IsLoaded() const;
  void Show();
  void Destroy();

  bool destroyed() const { return released_; }

 private:
  void Close();
  void Click();
};

}  // namespace mg::admob
