#include "ads/ZelAds.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/FireBaseController.h"
#include "ads/ZelAdmob.h"
#include "ads/ZelFacebook.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace mg {
namespace {

// The partners must exist whenever the mediator works; a missing one fails the
// operation like any other error.
FireBaseController& Config() {
  if (FireBaseController* c = FireBaseController::instance.get()) return *c;
  throw std::runtime_error("FireBaseController.instance is missing");
}
ZelAdmob& Admob() {
  if (ZelAdmob* a = ZelAdmob::instance.get()) return *a;
  throw std::runtime_error("ZelAdmob.instance is missing");
}
ZelFacebook& Facebook() {
  if (ZelFacebook* f = ZelFacebook::instance.get()) return *f;
  throw std::runtime_error("ZelFacebook.instance is missing");
}

bool AdmobReady() {
  ZelAdmob& a = Admob();
  return a.interstitial && a.interstitial->IsLoaded();
}
bool FacebookReady() {
  ZelFacebook& f = Facebook();
  return f.interstitialAd && f.interstitialState == ZelFacebook::Interstitial_State::Loaded;
}

// Shown and not closed yet. A tap on its body leaves the application through
// the ad, which is still there when the player comes back.
bool AdmobOnScreen() {
  ZelAdmob& a = Admob();
  return a.interstitial && (a.interstitialState == ZelAdmob::Interstitial_State::Opended ||
                            a.interstitialState == ZelAdmob::Interstitial_State::Clicked);
}
bool FacebookOnScreen() {
  ZelFacebook& f = Facebook();
  return f.interstitialAd && (f.interstitialState == ZelFacebook::Interstitial_State::Opended ||
                              f.interstitialState == ZelFacebook::Interstitial_State::Clicked);
}

void LogFailure(const char* operation, const std::exception& e) {
  Log::Error(std::string("zel ZelAds.") + operation + " " + e.what());
}

}  // namespace

const char* ToString(ZelAds::Banner_State state) {
  return state == ZelAds::Banner_State::Showed ? "Showed" : "None";
}

const char* ToString(ZelAds::Banner_Priority priority) {
  return priority == ZelAds::Banner_Priority::Admob ? "Admob" : "Facebook";
}

void ZelAds::Awake() {
  if (!instance) {
    instance = Handle<ZelAds>(this);
    DontDestroyOnLoad(&gameObject());
  } else if (instance.get() != this) {
    Destroy(&gameObject());
  }
}

void ZelAds::Start() { _IsCanShowBanner = !IsInternetConnection(); }

bool ZelAds::IsInternetConnection() const {
  NetworkReachability r = Application::internetReachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool ZelAds::IsEnableBannerAds() { return ParseAdPriority(Config().getAdPriority("banner")) >= 0; }

void ZelAds::ShowBanner() {
  try {
    if (!IsEnableBannerAds() || bannerState == Banner_State::Showed) return;
    ZelAdmob& admob = Admob();
    if (admob.bannerState != ZelAdmob::Banner_State::Loaded)
      StartRoutine(admob, admob.RequestBanner());
    ZelFacebook& facebook = Facebook();
    if (facebook.bannerState != ZelFacebook::Banner_State::Loaded) facebook.RequestBanner();
    const int p = Config().getBannerPriority();
    const bool admobLoaded = Admob().bannerState == ZelAdmob::Banner_State::Loaded;
    const bool facebookLoaded = Facebook().bannerState == ZelFacebook::Banner_State::Loaded;
    auto showAdmob = [&] {
      Admob().ShowBanner();
      adBannerShow = Banner_Priority::Admob;
    };
    auto showFacebook = [&] {
      Facebook().ShowBanner();
      adBannerShow = Banner_Priority::Facebook;
    };
    if (p == 0) {
      if (admobLoaded)
        showAdmob();
      else if (facebookLoaded)
        showFacebook();
    } else if (p == 1) {
      if (facebookLoaded)
        showFacebook();
      else if (admobLoaded)
        showAdmob();
    }
  } catch (const std::exception& e) {
    LogFailure("ShowBanner", e);
  }
}

void ZelAds::ShowInterstitial(const std::string& screen) {
  try {
    if (!IsInternetConnection()) return;
    if (!isInterstitialIsLoaded()) {
      RequestInterstitial(false);
      return;
    }
    // One full-screen ad at a time: the player closes one, never two.
    if (AdmobOnScreen() || FacebookOnScreen()) return;
    const int p = Config().getInterstitialPriority();
    if (p == 0) {
      if (AdmobReady())
        Admob().ShowInterstitial(screen);
      else if (FacebookReady())
        Facebook().ShowInterstitial(screen);
    } else {
      if (FacebookReady())
        Facebook().ShowInterstitial(screen);
      else if (AdmobReady())
        Admob().ShowInterstitial(screen);
    }
  } catch (const std::exception& e) {
    LogFailure("ShowInterstitial", e);
  }
}

bool ZelAds::isInterstitialIsLoaded() { return AdmobReady() || FacebookReady(); }

void ZelAds::RequestInterstitial(bool /*resumgame*/) {
  try {
    if (!IsInternetConnection()) return;
    if (AdmobReady() && Config().getInterstitialPriority() == 0) return;
    if (FacebookReady() && Config().getInterstitialPriority() == 1) return;
    if (!FacebookReady()) Facebook().RequestInterstitial();
    if (!AdmobReady()) Admob().RequestInterstitial();
  } catch (const std::exception& e) {
    LogFailure("RequestInterstitial", e);
  }
}

void ZelAds::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  try {
    if (CanNotShowLostfocusInterstitial() && isInterstitialIsLoaded())
      ShowInterstitial("Lost focus Interstitial");
  } catch (const std::exception& e) {
    LogFailure("OnApplicationFocus", e);
  }
}

bool ZelAds::CanNotShowLostfocusInterstitial() {
  if (Config().getLostFocusPriority() == 0) return false;
  ZelAdmob& admob = Admob();
  if (admob.bannerState == ZelAdmob::Banner_State::Clicked) return false;
  if (AdmobOnScreen()) return false;
  ZelFacebook& facebook = Facebook();
  if (facebook.bannerState == ZelFacebook::Banner_State::Clicked) return false;
  if (FacebookOnScreen()) return false;
  return true;
}

void ZelAds::DestroyBanner() {
  try {
    Admob().DestroyBannerAdmob();
  } catch (const std::exception& e) {
    LogFailure("DestroyBanner", e);
  }
}

void ZelAds::IsCanShowBanner() { _IsCanShowBanner = !IsInternetConnection(); }

Routine ZelAds::RequestBanner() {
  if (!IsInternetConnection()) co_return;
  const int p = Config().getBannerPriority();
  if (Admob().bannerState == ZelAdmob::Banner_State::Loaded && p == 0) co_return;
  if (Facebook().bannerState == ZelFacebook::Banner_State::Loaded && p == 1) co_return;
  if (p != 0) {
    if (Facebook().bannerState != ZelFacebook::Banner_State::Loaded) Facebook().RequestBanner();
    while (Facebook().bannerState != ZelFacebook::Banner_State::Loaded &&
           Facebook().countBannerRequest < 3)
      co_await NextFrame{};
    if (Facebook().bannerState != ZelFacebook::Banner_State::Loaded)
      StartRoutine(Admob(), Admob().RequestBanner());
  } else {
    if (Admob().bannerState != ZelAdmob::Banner_State::Loaded)
      StartRoutine(Admob(), Admob().RequestBanner());
    while (Admob().bannerState != ZelAdmob::Banner_State::Loaded && Admob().countBannerRequest < 3)
      co_await NextFrame{};
    if (Admob().bannerState != ZelAdmob::Banner_State::Loaded) Facebook().RequestBanner();
  }
}

void ZelAds::Fields(FieldVisitor& v) {
  v("CallbackshowBanner", CallbackshowBanner);
  v("_IsCanShowBanner", _IsCanShowBanner);
  v.Dumped("bannerState", ToString(bannerState));
  v.Dumped("adBannerShow", ToString(adBannerShow));
}

}  // namespace mg
