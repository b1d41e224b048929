#pragma once

// The simulated Audience Network SDK that ZelFacebook drives: ad views and interstitials.

#include <functional>
#include <string>

#include "platform/ad_sdk/AdEvent.h"
#include "platform/ad_sdk/SimulatedAd.h"
#include "platform/core/GameObject.h"

namespace mg::audience {

// The simulated Audience Network SDK: ad views (banners) and interstitials.
// Loads are answered by ad_sdk::AdNetworkSimulator on the main thread. An ad
// registered with a scene object gets no more callbacks once that object is
// gone. Use of a released ad throws std::logic_error.

enum class AdSize { BANNER_HEIGHT_50 };

class AudienceNetworkAdapter {
 public:
  // The screen in the units that AdView::Show takes (the width is 320).
  static double GetWidth();
  static double GetHeight();
};

// A banner. Loaded views are not on screen until Show(y), which puts the
// view's top edge at y screen units from the top. A tap on a shown view calls
// AdViewDidClick and leaves the application.
class AdView : public ad_sdk::SimulatedAd {
 public:
  AdView(std::string placementId, AdSize size);

  void Register(GameObject& owner);

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;
  std::function<void()> AdViewDidClick;

  void LoadAd();
  // False when there is no ad to show yet.
  bool Show(double y);
  // Not released yet.
  bool IsValid() const { return !released_; }
  void Dispose();

  double shownAt() const { return shownAt_; }
  const std::string& placementId() const { return unitId_; }

 private:
  void Click();

  bool hasAd_ = false;
  double shownAt_ = -1;
};

// A full-screen ad, shown once per load. Show logs an impression; a tap on it
// raises InterstitialAdDidClick and leaves the application; its close button
// raises InterstitialAdWillClose, then InterstitialAdDidClose.
class InterstitialAd : public ad_sdk::SimulatedFullscreenAd {
 public:
  explicit InterstitialAd(std::string placementId);

  void Register(GameObject& owner);

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  ad_sdk::AdEvent<> InterstitialAdDidClose;
  ad_sdk::AdEvent<> InterstitialAdDidClick;
  ad_sdk::AdEvent<> InterstitialAdWillClose;

  void LoadAd();
  // False when no ad is loaded.
  bool Show();
  bool IsValid() const { return !released_; }
  void Dispose();

  const std::string& placementId() const { return unitId_; }

 private:
  void Click();
  void Close();
};

}  // namespace mg::audience
