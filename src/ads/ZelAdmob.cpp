#include "ads/ZelAdmob.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "ads/RunWideObject.h"
#include "ads/ZelAds.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace mg {
namespace {

// Binds a handler to the adapter for as long as it lives. Failures stop at the
// handler's edge, as every ad operation's do.
template <class Args>
auto Bind(ZelAdmob& adapter, void (ZelAdmob::*handler)(const void*, const Args&),
          const char* name) {
  // The closure holds a Handle instead of a reference because the SDK may raise an event after the
  // adapter is gone; get() then gives null and the event is dropped.
  Handle<ZelAdmob> self(adapter);
  return [self, handler, name](const void* sender, const Args& args) {
    ZelAdmob* a = self.get();
    if (!a) return;
    try {
      (a->*handler)(sender, args);
    } catch (const std::exception& e) {
      Log::Error(std::string("zel ") + name + " " + e.what());
    }
  };
}

}  // namespace

void ZelAdmob::Awake() { KeepFirstInstance(instance, *this); }

// The SDK is initialised before the first request. bannerState is None when RequestBanner is
// started, so the guard at its top lets the load through.
void ZelAdmob::Start() {
  try {
    InitAdmob();
    RequestInterstitial();
    bannerState = Banner_State::None;
    StartRoutine(*this, RequestBanner());
  } catch (const std::exception& e) {
    Log::Error(std::string("zel Start ") + e.what());
  }
}

void ZelAdmob::InitAdmob() { admob::MobileAds::Initialize(AdmobIDAndroid); }

admob::AdRequest ZelAdmob::CreateAdRequest() { return admob::AdRequest::Builder().Build(); }

// Returns without a new load while one is running or a loaded banner is waiting. From LoadFailed,
// Clicked or None it replaces the view, because a BannerView here serves one request cycle.
Routine ZelAdmob::RequestBanner() {
  if (bannerState == Banner_State::Loading || bannerState == Banner_State::Loaded) co_return;
  bannerState = Banner_State::Loading;
  // The old view may be the one on screen, so the mediator is set back to None along with
  // destroying it; otherwise it would go on believing that a banner is showing.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
    SetMediatorBanner(ZelAds::Banner_State::None);
  }
  bannerView = std::make_unique<admob::BannerView>(androidBanner, admob::AdSize::Banner,
                                                   admob::AdPosition::Bottom);
  // Only this subscription's token is kept, since it is the only one that HandleAdLoaded cancels
  // later.
  loadedToken_ =
      bannerView->OnAdLoaded.Subscribe(Bind(*this, &ZelAdmob::HandleAdLoaded, "HandleAdLoaded"));
  bannerView->OnAdFailedToLoad.Subscribe(
      Bind(*this, &ZelAdmob::HandleAdFailedToLoad, "HandleAdFailedToLoad"));
  bannerView->OnAdOpening.Subscribe(Bind(*this, &ZelAdmob::HandleAdOpened, "HandleAdOpened"));
  bannerView->OnAdClosed.Subscribe(Bind(*this, &ZelAdmob::HandleAdClosed, "HandleAdClosed"));
  bannerView->OnAdLeavingApplication.Subscribe(
      Bind(*this, &ZelAdmob::HandleAdLeftApplication, "HandleAdLeftApplication"));
  // The load starts last, once all handlers are subscribed, so that no result can arrive unheard.
  bannerView->LoadAd(CreateAdRequest());
}

void ZelAdmob::HandleAdLoaded(const void* sender, const admob::EventArgs&) {
  Log::Info("HandleAdLoaded event received");
  bannerState = Banner_State::Loaded;
  countBannerRequest = 0;
  // loadedToken_ belongs to the current view's event, so hiding and unsubscribing are done only
  // when that view is the sender. Hide keeps the fresh banner off the screen until ShowBanner is
  // called.
  if (bannerView && sender == bannerView.get()) {
    bannerView->Hide();
    // Later loads of the same view must neither hide it nor change the state.
    bannerView->OnAdLoaded.Unsubscribe(loadedToken_);
  }
}

// Failures in a row find the counter at 0, 1 and 2 and each starts another request; the fourth
// finds 3 and leaves the state at LoadFailed. Only a successful load sets the counter back to 0,
// so a later request that fails again is not repeated.
void ZelAdmob::HandleAdFailedToLoad(const void*, const admob::AdFailedToLoadEventArgs& args) {
  Log::Error("HandleAdFailedToLoad event received with message: " + args.Message);
  // This must come before RequestBanner, which returns at once while the state is still Loading.
  bannerState = Banner_State::LoadFailed;
  if (countBannerRequest <= 2) {
    StartRoutine(*this, RequestBanner());
    ++countBannerRequest;
  }
}

void ZelAdmob::HandleAdOpened(const void*, const admob::EventArgs&) {
  // Clicked makes ZelAds::CanNotShowLostfocusInterstitial answer false, so coming back from the
  // tapped banner brings up no interstitial. It also lets RequestBanner load a replacement.
  bannerState = Banner_State::Clicked;
  Log::Info("HandleAdOpened event received");
}

void ZelAdmob::HandleAdClosed(const void*, const admob::EventArgs&) {
  Log::Info("HandleAdClosed event received");
}

void ZelAdmob::HandleAdLeftApplication(const void*, const admob::EventArgs&) {
  Log::Info("HandleAdLeftApplication event received");
}

// Shows a banner that is already loaded and does not request one. In any other state the call has
// no effect, and the mediator's state stays as it was.
void ZelAdmob::ShowBanner() {
  if (bannerState != Banner_State::Loaded) return;
  // A destroyed view is never used again; claiming a banner then would keep
  // the mediator from showing any until something resets it.
  if (!bannerView) return;
  SetMediatorBanner(ZelAds::Banner_State::Showed);
  try {
    bannerView->Show();
  } catch (const std::exception& e) {
    Log::Error(std::string("zel ShowBanner ") + e.what());
  }
}

// The view is kept and the adapter's bannerState is not touched, so a banner that is still Loaded
// can be shown again by ShowBanner without another request.
void ZelAdmob::HideBanner() {
  try {
    if (!bannerView) return;
    bannerView->Hide();
    SetMediatorBanner(ZelAds::Banner_State::None);
  } catch (const std::exception& e) {
    Log::Error(std::string("zel HideBanner ") + e.what());
  }
}

// Drops the view for good, unlike HideBanner. The adapter's bannerState is left alone, which is
// why ShowBanner tests the pointer as well as the state.
void ZelAdmob::DestroyBannerAdmob() {
  if (!bannerView) return;
  SetMediatorBanner(ZelAds::Banner_State::None);
  bannerView->Destroy();
  bannerView.reset();
}

bool ZelAdmob::isInterstitialIsLoaded() const { return interstitial && interstitial->IsLoaded(); }

bool ZelAdmob::isInterstitialIsOpening() const {
  return interstitial && interstitialState == Interstitial_State::Opended;
}

bool ZelAdmob::InterstitialOnScreen() const {
  return interstitial && (interstitialState == Interstitial_State::Opended ||
                          interstitialState == Interstitial_State::Clicked);
}

void ZelAdmob::StartBannerRequest() { StartRoutine(*this, RequestBanner()); }

// Keeps at most one interstitial: a running load or a loaded ad makes the call return, and
// anything else is destroyed and replaced. Callers may therefore call it repeatedly without piling
// up requests.
void ZelAdmob::RequestInterstitial() {
  try {
    if (interstitialState == Interstitial_State::Loading) return;
    if (interstitial) {
      if (interstitial->IsLoaded()) return;
      interstitial->Destroy();
      interstitial.reset();
    }
    interstitialState = Interstitial_State::Loading;
    interstitial = std::make_unique<admob::InterstitialAd>(androidInterstitial);
    interstitial->OnAdLoaded.Subscribe(
        Bind(*this, &ZelAdmob::HandleInterstitialLoaded, "HandleInterstitialLoaded"));
    interstitial->OnAdFailedToLoad.Subscribe(
        Bind(*this, &ZelAdmob::HandleInterstitialFailedToLoad, "HandleInterstitialFailedToLoad"));
    interstitial->OnAdOpening.Subscribe(
        Bind(*this, &ZelAdmob::HandleInterstitialOpened, "HandleInterstitialOpened"));
    interstitial->OnAdClosed.Subscribe(
        Bind(*this, &ZelAdmob::HandleInterstitialClosed, "HandleInterstitialClosed"));
    interstitial->OnAdLeavingApplication.Subscribe(Bind(
        *this, &ZelAdmob::HandleInterstitialLeftApplication, "HandleInterstitialLeftApplication"));
    interstitial->LoadAd(CreateAdRequest());
  } catch (const std::exception& e) {
    Log::Error(std::string("zel RequestInterstitial ") + e.what());
  }
}

void ZelAdmob::HandleInterstitialLoaded(const void*, const admob::EventArgs&) {
  interstitialState = Interstitial_State::Loaded;
  countInterstitialRequest = 0;
  Log::Info("HandleInterstitialLoaded event received");
}

void ZelAdmob::HandleInterstitialFailedToLoad(const void*,
                                              const admob::AdFailedToLoadEventArgs& args) {
  // The state has to leave Loading first, or the RequestInterstitial call below would return
  // without doing anything. The retry limit works as in HandleAdFailedToLoad.
  interstitialState = Interstitial_State::LoadFailed;
  if (countInterstitialRequest <= 2) {
    RequestInterstitial();
    ++countInterstitialRequest;
  }
  Log::Error("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}

void ZelAdmob::ShowInterstitial(const std::string& screen) {
  openInterstitalAtScreen.clear();
  interstitialState = Interstitial_State::Opended;
  if (!interstitial || !interstitial->IsLoaded()) return;
  // Recorded only once an ad is known to be loaded; a call that finds none leaves the name empty.
  openInterstitalAtScreen = screen;
  try {
    interstitial->Show();
  } catch (const std::exception& e) {
    Log::Error(std::string("zel ShowInterstitial : ") + e.what());
  }
}

void ZelAdmob::HandleInterstitialOpened(const void*, const admob::EventArgs&) {
  Log::Info("HandleInterstitialOpened event received");
}

void ZelAdmob::HandleInterstitialLeftApplication(const void*, const admob::EventArgs&) {
  interstitialState = Interstitial_State::Clicked;
  Log::Info("HandleInterstitialLeftApplication event received ");
}

void ZelAdmob::HandleInterstitialClosed(const void*, const admob::EventArgs&) {
  try {
    Log::Info("HandleInterstitialOpened event closed");
    interstitialState = Interstitial_State::Closed;
    // The closed ad is dropped and the next one requested at once, so that it can be ready by the
    // time the mediator asks again.
    if (interstitial) {
      interstitial->Destroy();
      interstitial.reset();
    }
    RequestInterstitial();
  } catch (const std::exception& e) {
    Log::Error(std::string("zel HandleInterstitialClosed ") + e.what());
  }
}

void ZelAdmob::Fields(FieldVisitor& v) {
  MG_DUMPED(v, bannerView,
            bannerView ? nlohmann::json{{"adUnitId", bannerView->adUnitId()},
                                        {"onScreen", bannerView->onScreen()}}
                       : nlohmann::json(nullptr));
  MG_DUMPED(v, interstitial,
            interstitial ? nlohmann::json{{"loaded", interstitial->IsLoaded()},
                                          {"onScreen", interstitial->onScreen()}}
                         : nlohmann::json(nullptr));
  MG_FIELD(v, openInterstitalAtScreen);
  MG_FIELD(v, isBannerLoaded);
  MG_FIELD(v, AdmobIDAndroid);
  MG_FIELD(v, AdmobIDIOS);
  MG_FIELD(v, androidInterstitial);
  MG_FIELD(v, androidBanner);
  MG_FIELD(v, iOSInterstitial);
  MG_FIELD(v, iOSBanner);
  MG_FIELD(v, countBannerRequest);
  MG_FIELD(v, countInterstitialRequest);
  MG_DUMPED(v, bannerState, ToString(bannerState));
  MG_DUMPED(v, interstitialState, ToString(interstitialState));
}

}  // namespace mg
