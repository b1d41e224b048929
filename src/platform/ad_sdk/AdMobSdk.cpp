#include "platform/ad_sdk/AdMobSdk.h"

#include <stdexcept>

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

void RemoveArt(Handle<GameObject>& art) {
  if (GameObject* o = art.get()) mg::Destroy(o);
  art.reset();
}

}  // namespace

void MobileAds::Initialize(const std::string& appId) {
  AdNetworkSimulator::Current().admobAppId = appId;
  Log::Info("admob: initialized with application id '" + appId + "'");
}

const std::string& MobileAds::appId() { return AdNetworkSimulator::Current().admobAppId; }

// --- BannerView ---

BannerView::BannerView(std::string adUnitId, AdSize, AdPosition position)
    : adUnitId_(std::move(adUnitId)), position_(position) {}

BannerView::~BannerView() { RemoveArt(art_); }

void BannerView::Check(const char* operation) const {
  if (destroyed_) throw std::logic_error(std::string("BannerView.") + operation + " after Destroy");
}

void BannerView::LoadAd(const AdRequest&) {
  Check("LoadAd");
  std::weak_ptr<int> alive = alive_;
  AdNetworkSimulator::Current().StartLoad(
      Network::AdMob, AdKind::Banner, adUnitId_, [this, alive](const ad_sdk::LoadResult& r) {
        if (alive.expired() || destroyed_) return;
        if (r.loaded) {
          hasAd_ = true;
          Refresh();
          OnAdLoaded.Raise(this, EventArgs{});
        } else {
          OnAdFailedToLoad.Raise(this, AdFailedToLoadEventArgs{r.error});
        }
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
  if (destroyed_) return;
  destroyed_ = true;
  RemoveArt(art_);
  OnAdLoaded.Clear();
  OnAdFailedToLoad.Clear();
  OnAdOpening.Clear();
  OnAdClosed.Clear();
  OnAdLeavingApplication.Clear();
}

bool BannerView::onScreen() const {
  GameObject* o = art_.get();
  return o && o->activeSelf();
}

void BannerView::Refresh() {
  const bool show = hasAd_ && !hidden_;
  if (!art_ && show) {
    const float unit = ad_sdk::CanvasPixelsPerUnit();
    const float top =
        position_ == AdPosition::Top ? 0.f : kCanvasHeight - ad_sdk::kBannerUnitsHigh * unit;
    std::weak_ptr<int> alive = alive_;
    art_ = Handle<GameObject>(ad_sdk::MakeBannerArt(Network::AdMob, top, [this, alive] {
      if (!alive.expired() && !destroyed_) Click();
    }));
  }
  if (GameObject* o = art_.get()) o->SetActive(show);
}

void BannerView::Click() {
  // A handler may destroy this view: stop as soon as it is gone.
  std::weak_ptr<int> alive = alive_;
  OnAdOpening.Raise(this, EventArgs{});
  if (alive.expired() || destroyed_) return;
  OnAdLeavingApplication.Raise(this, EventArgs{});
  if (alive.expired()) return;
  AdNetworkSimulator::Current().LeaveApplication([this, alive] {
    if (!alive.expired() && !destroyed_) OnAdClosed.Raise(this, EventArgs{});
  });
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() {
  Uncover();
  RemoveArt(art_);
}

void InterstitialAd::Uncover() {
  if (!covering_) return;
  covering_ = false;
  if (AdNetworkSimulator* sim = AdNetworkSimulator::CurrentOrNull()) sim->CoverRemoved();
}

void InterstitialAd::Check(const char* operation) const {
  if (destroyed_)
    throw std::logic_error(std::string("InterstitialAd.") + operation + " after Destroy");
}

void InterstitialAd::LoadAd(const AdRequest&) {
  Check("LoadAd");
  std::weak_ptr<int> alive = alive_;
  AdNetworkSimulator::Current().StartLoad(
      Network::AdMob, AdKind::Interstitial, adUnitId_, [this, alive](const ad_sdk::LoadResult& r) {
        if (alive.expired() || destroyed_) return;
        if (r.loaded) {
          loaded_ = true;
          OnAdLoaded.Raise(this, EventArgs{});
        } else {
          OnAdFailedToLoad.Raise(this, AdFailedToLoadEventArgs{r.error});
        }
      });
}

bool InterstitialAd::IsLoaded() const { return !destroyed_ && loaded_; }

void InterstitialAd::Show() {
  Check("Show");
  if (!loaded_) {
    Log::Info("admob: the interstitial is not ready yet and is not shown");
    return;
  }
  loaded_ = false;
  std::weak_ptr<int> alive = alive_;
  art_ = Handle<GameObject>(ad_sdk::MakeInterstitialArt(
      Network::AdMob,
      [this, alive] {
        if (!alive.expired() && !destroyed_) Click();
      },
      [this, alive] {
        if (!alive.expired() && !destroyed_) Close();
      }));
  covering_ = true;
  AdNetworkSimulator::Current().CoverOpened();
  if (alive.expired() || destroyed_) return;
  OnAdOpening.Raise(this, EventArgs{});
}

void InterstitialAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  Uncover();
  RemoveArt(art_);
  OnAdLoaded.Clear();
  OnAdFailedToLoad.Clear();
  OnAdOpening.Clear();
  OnAdClosed.Clear();
  OnAdLeavingApplication.Clear();
}

void InterstitialAd::Click() {
  OnAdLeavingApplication.Raise(this, EventArgs{});
  // Leaving does not depend on this ad any more, which a handler may have destroyed.
  AdNetworkSimulator::Current().LeaveApplication(nullptr);
}

void InterstitialAd::Close() {
  RemoveArt(art_);
  // As on a phone, the application hears that it has focus again while the
  // ad still counts as open; the closed event follows.
  std::weak_ptr<int> alive = alive_;
  if (covering_) {
    covering_ = false;
    AdNetworkSimulator::Current().CoverClosed();
  }
  if (alive.expired() || destroyed_) return;
  OnAdClosed.Raise(this, EventArgs{});
}

}  // namespace mg::admob
