#pragma once

#include <memory>
#include <string>

#include "platform/ad_sdk/AdEvent.h"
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

// A banner placed at the top or bottom of the screen. It is shown once it has
// an ad unless hidden; Hide and Show toggle that. Opening it (a tap) raises
// OnAdOpening and OnAdLeavingApplication and leaves the application; coming
// back raises OnAdClosed.
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEventHandler OnAdLoaded;
  AdFailedEventHandler OnAdFailedToLoad;
  AdEventHandler OnAdOpening;
  AdEventHandler OnAdClosed;
  AdEventHandler OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes it off the screen for good.
  void Destroy();

  bool destroyed() const { return destroyed_; }
  bool hasAd() const { return hasAd_; }
  // On screen right now: it has an ad and is not hidden.
  bool onScreen() const;
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  void Refresh();
  void Click();
  void Check(const char* operation) const;

  std::string adUnitId_;
  AdPosition position_;
  bool hidden_ = false;
  bool hasAd_ = false;
  bool destroyed_ = false;
  Handle<GameObject> art_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A full-screen ad, shown once per load. Show raises OnAdOpening; a tap on it
// raises OnAdLeavingApplication and leaves the application; its close button
// raises OnAdClosed.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  AdEventHandler OnAdLoaded;
  AdFailedEventHandler OnAdFailedToLoad;
  AdEventHandler OnAdOpening;
  AdEventHandler OnAdClosed;
  AdEventHandler OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  // Loaded and not shown yet.
  bool IsLoaded() const;
  void Show();
  void Destroy();

  bool destroyed() const { return destroyed_; }
  bool onScreen() const { return bool(art_); }

 private:
  void Close();
  void Click();
  void Uncover();
  void Check(const char* operation) const;

  std::string adUnitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  Handle<GameObject> art_;
  // Counted by the simulator as covering the application while shown.
  bool covering_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mg::admob
