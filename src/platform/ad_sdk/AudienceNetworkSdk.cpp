#include "platform/ad_sdk/AudienceNetworkSdk.h"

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

// Handlers are copied before the call: one may release or replace its ad.
void Call(const std::function<void()>& handler) {
  if (auto copy = handler) copy();
}

}  // namespace

double AudienceNetworkAdapter::GetWidth() { return ad_sdk::kBannerUnitsWide; }

// Canvas height divided by pixels per unit, the reverse of the scaling in AdView::Show. On a
// canvas of 640 x 960 the factor is 640 / 320 = 2 and the height 480, so Show(480 - 50) sets a
// banner against the bottom edge.
double AudienceNetworkAdapter::GetHeight() {
  return double(kCanvasHeight) / double(ad_sdk::CanvasPixelsPerUnit());
}

// --- AdView ---

AdView::AdView(std::string placementId, AdSize)
    : SimulatedAd(Network::Audience, AdKind::Banner, std::move(placementId), "AdView", "Dispose") {}

void AdView::Register(GameObject& owner) {
  Check("Register");
  RegisterWith(owner);
}

void AdView::LoadAd() {
  Check("LoadAd");
  StartLoad(
      [this] {
        hasAd_ = true;
        Call(AdViewDidLoad);
      },
      [this](const std::string& error) {
        if (auto handler = AdViewDidFailWithError) handler(error);
      });
}

bool AdView::Show(double y) {
  Check("Show");
  if (!hasAd_) {
    Log::Info("audience: ad view " + unitId_ + " has no ad to show yet");
    return false;
  }
  RemoveArt();
  shownAt_ = y;
  art_ = Handle<GameObject>(ad_sdk::MakeBannerArt(
      network_, float(y) * ad_sdk::CanvasPixelsPerUnit(), WhileDeliverable([this] { Click(); })));
  Call(AdViewWillLogImpression);
  return true;
}

void AdView::Dispose() {
  if (!Release()) return;
  AdViewDidLoad = nullptr;
  AdViewDidFailWithError = nullptr;
  AdViewWillLogImpression = nullptr;
  AdViewDidClick = nullptr;
}

void AdView::Click() {
  // The handler may dispose of this view or destroy it.
  Call(AdViewDidClick);
  AdNetworkSimulator::Current().LeaveApplication(nullptr);
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string placementId)
    : SimulatedFullscreenAd(Network::Audience, AdKind::Interstitial, std::move(placementId),
                            "InterstitialAd", "Dispose") {}

void InterstitialAd::Register(GameObject& owner) {
  Check("Register");
  RegisterWith(owner);
}

void InterstitialAd::LoadAd() {
  Check("LoadAd");
  StartLoad(
      [this] {
        loaded_ = true;
        Call(InterstitialAdDidLoad);
      },
      [this](const std::string& error) {
        if (auto handler = InterstitialAdDidFailWithError) handler(error);
      });
}

bool InterstitialAd::Show() {
  Check("Show");
  if (!loaded_) {
    Log::Info("audience: interstitial " + unitId_ + " is not loaded and is not shown");
    return false;
  }
  if (!Cover([this] { Click(); }, [this] { Close(); })) return true;
  Call(InterstitialAdWillLogImpression);
  return true;
}

void InterstitialAd::Dispose() {
  if (!Release()) return;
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
  // The application regains focus first, while the ad still counts as open;
  // the close notifications follow.
  std::weak_ptr<int> alive = this->alive();
  if (!Uncover()) return;
  InterstitialAdWillClose.Raise();
  if (alive.expired() || released_) return;
  InterstitialAdDidClose.Raise();
}

}  // namespace mg::audience
