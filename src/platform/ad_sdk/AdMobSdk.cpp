#include "platform/ad_sdk/AdMobSdk.h"

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/ad_sdk/TestAdArt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace mg::admob {
namespace {

using ad_sdk::AdKind;
using ad_sdk::AdNetworkSimulator;
using ad_sdk::Network;

}  // namespace

void MobileAds::Initialize(const std::string& appId) {
  AdNetworkSimulator::Current().admobAppId = appId;
  Log::Info("admob: initialized with application id '" + appId + "'");
}

const std::string& MobileAds::appId() { return AdNetworkSimulator::Current().admobAppId; }

void AdEvents::ClearEvents() {
  OnAdLoaded.Clear();
  OnAdFailedToLoad.Clear();
  OnAdOpening.Clear();
  OnAdClosed.Clear();
  OnAdLeavingApplication.Clear();
}

// --- BannerView ---

BannerView::BannerView(std::string adUnitId, AdSize, AdPosition position)
    : SimulatedAd(Network::AdMob, AdKind::Banner, std::move(adUnitId), "BannerView", "Destroy"),
      position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
  Check("LoadAd");
  StartLoad(
      [this] {
        hasAd_ = true;
        Refresh();
        OnAdLoaded.Raise(this, EventArgs{});
      },
      [this](const std::string& error) {
        OnAdFailedToLoad.Raise(this, AdFailedToLoadEventArgs{error});
      });
}

void BannerView::Show() {
  Check("Show");
  hidden_ = false;
  Refresh();
}

void BannerView::Hide() {
  Check("Hide");
  hidden_ = true;
  Refresh();
}

void BannerView::Destroy() {
  if (!Release()) return;
  ClearEvents();
}

void BannerView::Refresh() {
  const bool show = hasAd_ && !hidden_;
  if (!art_ && show) {
    const float unit = ad_sdk::CanvasPixelsPerUnit();
    const float top =
        position_ == AdPosition::Top ? 0.f : kCanvasHeight - ad_sdk::kBannerUnitsHigh * unit;
    art_ = Handle<GameObject>(
        ad_sdk::MakeBannerArt(network_, top, WhileDeliverable([this] { Click(); })));
  }
  if (GameObject* o = art_.get()) o->SetActive(show);
}

void BannerView::Click() {
  // A handler may destroy this view: stop as soon as it is gone.
  std::weak_ptr<int> alive = this->alive();
  OnAdOpening.Raise(this, EventArgs{});
  if (alive.expired() || released_) return;
  OnAdLeavingApplication.Raise(this, EventArgs{});
  if (alive.expired()) return;
  AdNetworkSimulator::Current().LeaveApplication(
      WhileDeliverable([this] { OnAdClosed.Raise(this, EventArgs{}); }));
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string adUnitId)
    : SimulatedFullscreenAd(Network::AdMob, AdKind::Interstitial, std::move(adUnitId),
                            "InterstitialAd", "Destroy") {}

void InterstitialAd::LoadAd(const AdRequest&) {
  Check("LoadAd");
  StartLoad(
      [this] {
        loaded_ = true;
        OnAdLoaded.Raise(this, EventArgs{});
      },
      [this](const std::string& error) {
        OnAdFailedToLoad.Raise(this, AdFailedToLoadEventArgs{error});
      });
}

bool InterstitialAd::IsLoaded() const { return !released_ && loaded_; }

void InterstitialAd::Show() {
  Check("Show");
  if (!loaded_) {
    Log::Info("admob: the interstitial is not ready yet and is not shown");
    return;
  }
  if (!Cover([this] { Click(); }, [this] { Close(); })) return;
  OnAdOpening.Raise(this, EventArgs{});
}

void InterstitialAd::Destroy() {
  if (!Release()) return;
  ClearEvents();
}

void InterstitialAd::Click() {
  OnAdLeavingApplication.Raise(this, EventArgs{});
  // Leaving does not depend on this ad any more, which a handler may have destroyed.
  AdNetworkSimulator::Current().LeaveApplication(nullptr);
}

void InterstitialAd::Close() {
  // As on a phone, the application hears that it has focus again while the
  // ad still counts as open; the closed event follows.
  if (!Uncover()) return;
  OnAdClosed.Raise(this, EventArgs{});
}

}  // namespace mg::admob
