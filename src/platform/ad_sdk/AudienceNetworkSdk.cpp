#include "platform/ad_sdk/AudienceNetworkSdk.h"

#include <stdexcept>

#include "platform/ad_sdk/AdNetworkSimulator.h"
#include "platform/ad_sdk/TestAdArt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

namespace mg::audience {
namespace {

using ad_sdk::AdKind;
using ad_sdk::AdNetworkSimulator;
using ad_sdk::Network;

void RemoveArt(Handle<GameObject>& art) {
  if (GameObject* o = art.get()) mg::Destroy(o);
  art.reset();
}

}  // namespace

double AudienceNetworkAdapter::GetWidth() { return ad_sdk::kBannerUnitsWide; }

double AudienceNetworkAdapter::GetHeight() {
  return double(kCanvasHeight) / double(ad_sdk::CanvasPixelsPerUnit());
}

// --- AdView ---

AdView::AdView(std::string placementId, AdSize) : placementId_(std::move(placementId)) {}

AdView::~AdView() { RemoveArt(art_); }

void AdView::Check(const char* operation) const {
  if (disposed_) throw std::logic_error(std::string("AdView.") + operation + " after Dispose");
}

void AdView::Register(GameObject& owner) {
  Check("Register");
  owner_ = Handle<GameObject>(owner);
  registered_ = true;
}

bool AdView::Deliverable() const { return !disposed_ && (!registered_ || owner_); }

void AdView::LoadAd() {
  Check("LoadAd");
  std::weak_ptr<int> alive = alive_;
  AdNetworkSimulator::Current().StartLoad(Network::Audience, AdKind::Banner, placementId_,
                                           [this, alive](const ad_sdk::LoadResult& r) {
                                             if (alive.expired() || !Deliverable()) return;
                                             // Handlers are copied before the call: one may release
                                             // or replace this view.
                                             if (r.loaded) {
                                               hasAd_ = true;
                                               if (auto handler = AdViewDidLoad) handler();
                                             } else if (auto handler = AdViewDidFailWithError) {
                                               handler(r.error);
                                             }
                                           });
}

bool AdView::Show(double y) {
  Check("Show");
  if (!hasAd_) {
    Log::Info("audience: ad view " + placementId_ + " has no ad to show yet");
    return false;
  }
  RemoveArt(art_);
  shownAt_ = y;
  std::weak_ptr<int> alive = alive_;
  art_ = Handle<GameObject>(ad_sdk::MakeBannerArt(
      Network::Audience, float(y) * ad_sdk::CanvasPixelsPerUnit(), [this, alive] {
        if (!alive.expired() && Deliverable()) Click();
      }));
  if (auto handler = AdViewWillLogImpression) handler();
  return true;
}

void AdView::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  RemoveArt(art_);
  AdViewDidLoad = nullptr;
  AdViewDidFailWithError = nullptr;
  AdViewWillLogImpression = nullptr;
  AdViewDidClick = nullptr;
}

void AdView::Click() {
  // Copied: the handler may dispose of this view or destroy it.
  if (auto handler = AdViewDidClick) handler();
  AdNetworkSimulator::Current().LeaveApplication(nullptr);
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string placementId) : placementId_(std::move(placementId)) {}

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
  if (disposed_)
    throw std::logic_error(std::string("InterstitialAd.") + operation + " after Dispose");
}

void InterstitialAd::Register(GameObject& owner) {
  Check("Register");
  owner_ = Handle<GameObject>(owner);
  registered_ = true;
}

bool InterstitialAd::Deliverable() const { return !disposed_ && (!registered_ || owner_); }

void InterstitialAd::LoadAd() {
  Check("LoadAd");
  std::weak_ptr<int> alive = alive_;
  AdNetworkSimulator::Current().StartLoad(
      Network::Audience, AdKind::Interstitial, placementId_,
      [this, alive](const ad_sdk::LoadResult& r) {
        if (alive.expired() || !Deliverable()) return;
        if (r.loaded) {
          loaded_ = true;
          if (auto handler = InterstitialAdDidLoad) handler();
        } else if (auto handler = InterstitialAdDidFailWithError) {
          handler(r.error);
        }
      });
}

bool InterstitialAd::Show() {
  Check("Show");
  if (!loaded_) {
    Log::Info("audience: interstitial " + placementId_ + " is not loaded and is not shown");
    return false;
  }
  loaded_ = false;
  std::weak_ptr<int> alive = alive_;
  art_ = Handle<GameObject>(ad_sdk::MakeInterstitialArt(
      Network::Audience,
      [this, alive] {
        if (!alive.expired() && Deliverable()) Click();
      },
      [this, alive] {
        if (!alive.expired() && Deliverable()) Close();
      }));
  covering_ = true;
  AdNetworkSimulator::Current().CoverOpened();
  if (alive.expired() || disposed_) return true;
  if (auto handler = InterstitialAdWillLogImpression) handler();
  return true;
}

void InterstitialAd::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  loaded_ = false;
  Uncover();
  RemoveArt(art_);
  InterstitialAdDidLoad = nullptr;
  InterstitialAdDidFailWithError = nullptr;
  InterstitialAdWillLogImpression = nullptr;
  InterstitialAdDidClose.Clear();
  InterstitialAdDidClick.Clear();
  InterstitialAdWillClose.Clear();
}

void InterstitialAd::Click() {
  InterstitialAdDidClick.Raise();
  AdNetworkSimulator::Current().LeaveApplication(nullptr);
}

void InterstitialAd::Close() {
  RemoveArt(art_);
  std::weak_ptr<int> alive = alive_;
  // The application regains focus first, while the ad still counts as open;
  // the close notifications follow.
  if (covering_) {
    covering_ = false;
    AdNetworkSimulator::Current().CoverClosed();
  }
  if (alive.expired() || disposed_) return;
  InterstitialAdWillClose.Raise();
  if (alive.expired() || disposed_) return;
  InterstitialAdDidClose.Raise();
}

}  // namespace mg::audience
