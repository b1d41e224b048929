#include "ads/ZelFacebook.h"

#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "ads/RunWideObject.h"
#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace mg {
namespace {

// An androidInterstitial equal to this text turns interstitials off: RequestInterstitial returns
// before it creates anything.
constexpr const char* kSwitchedOff = "unused";

// Runs `fn` on the adapter while it lives; failures stop at the handler's edge.
template <class... Args>
std::function<void(Args...)> Guarded(
    ZelFacebook& adapter, const char* name,
    std::type_identity_t<std::function<void(ZelFacebook&, Args...)>> fn) {
  // The callback keeps a Handle and its own copy of fn, so it can outlive both the adapter and the
  // call that made it. Once the adapter is gone it does nothing.
  Handle<ZelFacebook> self(adapter);
  return [self, name, fn](Args... args) {
    ZelFacebook* a = self.get();
    if (!a) return;
    try {
      fn(*a, args...);
    } catch (const std::exception& e) {
      Log::Error(std::string("zelfacebook ") + name + " " + e.what());
    }
  };
}

}  // namespace

const char* ToString(ZelFacebook::_BannerState state) {
  // There is no default case, so a compiler can warn when an enumerator is added without a name.
  // The "?" below answers for values outside the enum.
  switch (state) {
    case ZelFacebook::_BannerState::SHOWED:
      return "SHOWED";
    case ZelFacebook::_BannerState::SHOWED_ON_TOP:
      return "SHOWED_ON_TOP";
    case ZelFacebook::_BannerState::NONE:
      return "NONE";
  }
  return "?";
}

void ZelFacebook::Awake() { KeepFirstInstance(instance, *this); }

void ZelFacebook::Start() {
  try {
    // Both states are reset before the requests, whose guards would return on Loading or Loaded.
    bannerState = Banner_State::None;
    interstitialState = Interstitial_State::None;
    RequestBanner();
    RequestInterstitial();
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook Start ") + e.what());
  }
}

// Gives up every view still held, including replaced ones that may be on screen. HideBanner
// disposes of bannerView but keeps the object, hence the IsValid test before disposing of it here.
void ZelFacebook::OnDestroy() {
  if (bannerView && bannerView->IsValid()) bannerView->Dispose();
  for (auto& view : replacedViews_) view->Dispose();
  replacedViews_.clear();
  if (interstitialAd) {
    interstitialAd->Dispose();
    interstitialAd.reset();
  }
}

// Does nothing while a banner is loading or loaded. Otherwise it builds a new view, sets its
// callbacks and only then starts the load, so that no result is missed.
void ZelFacebook::RequestBanner() {
  try {
    if (bannerState == Banner_State::Loaded || bannerState == Banner_State::Loading) return;
    bannerState = Banner_State::Loading;
    if (bannerView) {
      // A view that never reached the screen is of no more use; a shown one
      // stays where it is.
      if (bannerView->onScreen()) {
        // The move leaves bannerView empty for the new view while the old one stays alive in the
        // list, so the player sees no gap during the load.
        replacedViews_.push_back(std::move(bannerView));
      } else {
        bannerView->Dispose();
        bannerView.reset();
      }
    }
    bannerView =
        std::make_unique<audience::AdView>(androidBanner, audience::AdSize::BANNER_HEIGHT_50);
    bannerView->Register(gameObject());
    Log::Info("Ad view ad unit id: " + androidBanner);
    // The empty argument list is written out because Guarded cannot deduce it: type_identity_t
    // keeps fn out of deduction, which in turn lets a plain lambda convert to std::function.
    bannerView->AdViewDidLoad = Guarded<>(*this, "AdViewDidLoad", [](ZelFacebook& a) {
      a.bannerState = Banner_State::Loaded;
      a.countBannerRequest = 0;
      Log::Info("Ad view loaded.");
    });
    bannerView->AdViewDidFailWithError = Guarded<const std::string&>(
        *this, "AdViewDidFailWithError", [](ZelFacebook& a, const std::string& error) {
          Log::Error("================Ad view banner error:" + error);
          // LoadFailed has to be set before the retry, because RequestBanner returns while the
          // state is Loading.
          a.bannerState = Banner_State::LoadFailed;
          // Failures in a row find 0, 1 and 2 and are retried; the fourth finds 3 and stops.
          // ZelAds::RequestBanner watches the same counter to decide when to turn to AdMob.
          if (a.countBannerRequest <= 2) {
            a.RequestBanner();
            ++a.countBannerRequest;
          }
        });
    bannerView->AdViewWillLogImpression =
        Guarded<>(*this, "AdViewWillLogImpression",
                  [](ZelFacebook&) { Log::Info("Ad view logged impression."); });
    // After a click RequestBanner may load a new view, and the mediator holds back its
    // interstitial when focus returns.
    bannerView->AdViewDidClick = Guarded<>(
        *this, "AdViewDidClick", [](ZelFacebook& a) { a.bannerState = Banner_State::Clicked; });
    bannerView->LoadAd();
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook -------  ") + e.what());
  }
}

// A missing view is thrown and caught within the method, so it ends up in the log and not at the
// caller. The y position is the height less the banner's 50: at a height of 640 the banner starts
// at 590 and ends at the bottom edge.
void ZelFacebook::ShowBanner() {
  try {
    if (!bannerView) throw std::runtime_error("there is no ad view");
    // A view with nothing to show stays off, and nothing claims a banner.
    if (!bannerView->Show(audience::AudienceNetworkAdapter::GetHeight() - 50)) return;
    _bannerStatte = _BannerState::SHOWED;
    SetMediatorBanner(ZelAds::Banner_State::Showed);
    // Older views go only after the new one is up, so the banner area is not left empty in
    // between.
    for (auto& view : replacedViews_) view->Dispose();
    replacedViews_.clear();
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook ShowBanner ") + e.what());
  }
}

// Disposes of the banner instead of merely hiding it, so showing one again takes a new request. It
// acts only after ShowBanner has set SHOWED.
void ZelFacebook::HideBanner() {
  try {
    if (!bannerView || _bannerStatte != _BannerState::SHOWED) return;
    if (bannerView->IsValid()) {
      bannerView->Dispose();
      // A view replaced while on screen is still the one the player sees.
      for (auto& view : replacedViews_) view->Dispose();
      replacedViews_.clear();
      // Back to None because the view is spent; if Loaded stayed, RequestBanner would return and
      // no replacement would be loaded.
      bannerState = Banner_State::None;
      SetMediatorBanner(ZelAds::Banner_State::None);
      _bannerStatte = _BannerState::NONE;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("zel HideBanner ") + e.what());
  }
}

bool ZelFacebook::isInterstitialIsLoaded() const {
  return interstitialAd && interstitialState == Interstitial_State::Loaded;
}

bool ZelFacebook::isInterstitialIsOpening() const {
  return interstitialAd && interstitialState == Interstitial_State::Opended;
}

bool ZelFacebook::InterstitialOnScreen() const {
  return interstitialAd && (interstitialState == Interstitial_State::Opended ||
                            interstitialState == Interstitial_State::Clicked);
}

// The guards for being offline and for the switched-off id come before any state change, so a
// refused call leaves the adapter as it was and a later call can still start a load.
void ZelFacebook::RequestInterstitial() {
  try {
    if (!IsInternetConnection()) return;
    if (androidInterstitial == kSwitchedOff) return;
    if (interstitialState == Interstitial_State::Loading) return;
    if (interstitialAd) {
      // A loaded ad is kept for ShowInterstitial; an ad in any other state that gets this far is
      // disposed of and replaced.
      if (interstitialState == Interstitial_State::Loaded) return;
      interstitialAd->Dispose();
      interstitialAd.reset();
    }
    interstitialState = Interstitial_State::Loading;
    interstitialAd = std::make_unique<audience::InterstitialAd>(androidInterstitial);
    interstitialAd->Register(gameObject());
    interstitialAd->InterstitialAdDidLoad =
        Guarded<>(*this, "InterstitialAdDidLoad", [](ZelFacebook& a) {
          a.interstitialState = Interstitial_State::Loaded;
          a.countInterstitialRequest = 0;
        });
    interstitialAd->InterstitialAdDidFailWithError = Guarded<const std::string&>(
        *this, "InterstitialAdDidFailWithError", [](ZelFacebook& a, const std::string& error) {
          Log::Error("================Interstitial fail error:" + error);
          // As with the banner, the state must leave Loading before the retry, and the counter
          // allows three retries between successful loads.
          a.interstitialState = Interstitial_State::LoadFailed;
          if (a.countInterstitialRequest <= 2) {
            a.RequestInterstitial();
            ++a.countInterstitialRequest;
          }
        });
    interstitialAd->InterstitialAdWillLogImpression = Guarded<>(
        *this, "InterstitialAdWillLogImpression",
        [](ZelFacebook&) { Log::Info("================Interstitial ad logged impression."); });
    interstitialAd->InterstitialAdDidClose.Subscribe(
        Guarded<>(*this, "InterstitialClosed", [](ZelFacebook& a) { a.InterstitialClosed(); }));
    interstitialAd->InterstitialAdDidClick.Subscribe(
        Guarded<>(*this, "InterstitialClicked", [](ZelFacebook& a) { a.InterstitialClicked(); }));
    interstitialAd->InterstitialAdWillClose.Subscribe(Guarded<>(
        *this, "InterstitialWillClose", [](ZelFacebook& a) { a.InterstitialWillClose(); }));
    interstitialAd->LoadAd();
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook RequestInterstitial ") + e.what());
  }
}

// Shows only an ad in state Loaded, so a second call while one is open has no effect except that
// it clears the recorded screen name.
void ZelFacebook::ShowInterstitial(const std::string& screen) {
  openInterstitalAtScreen.clear();
  if (!interstitialAd || interstitialState != Interstitial_State::Loaded) return;
  openInterstitalAtScreen = screen;
  // Set before Show, so that a click or close reported during that call is not overwritten by
  // Opended afterwards.
  interstitialState = Interstitial_State::Opended;
  try {
    interstitialAd->Show();
  } catch (const std::exception& e) {
    Log::Error(std::string("zel ShowInterstitial : ") + e.what());
  }
}

void ZelFacebook::InterstitialWillClose() {
  try {
    Log::Info("================Interstitial ad will close.");
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook InterstitialWillClose ") + e.what());
  }
}

// A shown ad is not used twice: it is disposed of and the next one is requested right away.
void ZelFacebook::InterstitialClosed() {
  try {
    interstitialState = Interstitial_State::Closed;
    Log::Info("================Interstitial ad did close.");
    if (interstitialAd) {
      interstitialAd->Dispose();
      interstitialAd.reset();
    }
    RequestInterstitial();
  } catch (const std::exception& e) {
    Log::Error(std::string("zelfacebook InterstitialClosed ") + e.what());
  }
}

// Replaces the screen name given to ShowInterstitial with a fixed text, and moves the state off
// Opended, so isInterstitialIsOpening answers false from then on.
void ZelFacebook::InterstitialClicked() {
  interstitialState = Interstitial_State::Clicked;
  openInterstitalAtScreen = "Zel_Facebook";
}

void ZelFacebook::Fields(FieldVisitor& v) {
  MG_DUMPED(v, bannerView,
            bannerView ? nlohmann::json{{"placementId", bannerView->placementId()},
                                        {"valid", bannerView->IsValid()},
                                        {"onScreen", bannerView->onScreen()}}
                       : nlohmann::json(nullptr));
  MG_DUMPED(v, interstitialAd,
            interstitialAd ? nlohmann::json{{"placementId", interstitialAd->placementId()},
                                            {"onScreen", interstitialAd->onScreen()}}
                           : nlohmann::json(nullptr));
  MG_FIELD(v, _isInterstitialopen);
  MG_FIELD(v, isInterstitialLoading);
  MG_FIELD(v, openInterstitalAtScreen);
  MG_FIELD(v, androidInterstitial);
  MG_FIELD(v, androidBanner);
  MG_FIELD(v, iOSInterstitial);
  MG_FIELD(v, iOSBanner);
  MG_FIELD(v, countBannerRequest);
  MG_FIELD(v, countInterstitialRequest);
  MG_DUMPED(v, _bannerStatte, ToString(_bannerStatte));
  MG_DUMPED(v, bannerState, ToString(bannerState));
  MG_DUMPED(v, interstitialState, ToString(interstitialState));
}

}  // namespace mg
