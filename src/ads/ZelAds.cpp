#include "ads/ZelAds.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "ads/AdNetworks.h"
#include "ads/FireBaseController.h"
#include "ads/RunWideObject.h"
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

// The network that a setting's value names, if any.
const AdNetworkRow* Named(int priority) {
  for (const AdNetworkRow& row : AdNetworkTable())
    if (int(row.which) == priority) return &row;
  return nullptr;
}

// Where a value naming no network still asks for an order (interstitials,
// the banner routine), Audience Network comes first.
const AdNetworkRow& Lead(int priority) {
  if (const AdNetworkRow* row = Named(priority)) return *row;
  return *Named(int(ZelAds::Banner_Priority::Facebook));
}

// `lead` first, then the other networks in table order.
std::vector<const AdNetworkRow*> LedBy(const AdNetworkRow& lead) {
  std::vector<const AdNetworkRow*> order{&lead};
  for (const AdNetworkRow& row : AdNetworkTable())
    if (&row != &lead) order.push_back(&row);
  return order;
}

bool AnyInterstitialOnScreen() {
  for (const AdNetworkRow& row : AdNetworkTable())
    if (LiveAdapter(row).InterstitialOnScreen()) return true;
  return false;
}

void LogFailure(const char* operation, const std::exception& e) {
  Log::Error(std::string("zel ZelAds.") + operation + " " + e.what());
}

}  // namespace

const char* ToString(ZelAds::Banner_State state) {
  return state == ZelAds::Banner_State::Showed ? "Showed" : "None";
}

const char* ToString(ZelAds::Banner_Priority priority) {
  const AdNetworkRow* row = Named(int(priority));
  return row ? row->name : "?";
}

void SetMediatorBanner(ZelAds::Banner_State state) {
  if (ZelAds* ads = ZelAds::instance.get()) ads->bannerState = state;
}

void ZelAds::Awake() { KeepFirstInstance(instance, *this); }

void ZelAds::Start() { _IsCanShowBanner = !IsInternetConnection(); }

bool ZelAds::IsInternetConnection() const { return InternetReachable(); }

// A negative value switches banners off: "-1" gives false, while "0" and "1" both give true. Text
// that is not an integer throws from here, and ShowBanner logs it.
bool ZelAds::IsEnableBannerAds() { return ParseAdPriority(Config().getAdPriority("banner")) >= 0; }

void ZelAds::ShowBanner() {
  try {
    if (!IsEnableBannerAds() || bannerState == Banner_State::Showed) return;
    for (const AdNetworkRow& row : AdNetworkTable()) {
      AdNetwork& network = LiveAdapter(row);
      if (!network.bannerLoaded()) network.StartBannerRequest();
    }
    // A value that names no network has banners requested and none shown.
    const AdNetworkRow* lead = Named(Config().getBannerPriority());
    if (!lead) return;
    for (const AdNetworkRow* row : LedBy(*lead)) {
      AdNetwork& network = LiveAdapter(*row);
      if (!network.bannerLoaded()) continue;
      network.ShowBanner();
      adBannerShow = row->which;
      return;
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
    if (AnyInterstitialOnScreen()) return;
    for (const AdNetworkRow* row : LedBy(Lead(Config().getInterstitialPriority()))) {
      AdNetwork& network = LiveAdapter(*row);
      if (!network.isInterstitialIsLoaded()) continue;
      network.ShowInterstitial(screen);
      return;
    }
  } catch (const std::exception& e) {
    LogFailure("ShowInterstitial", e);
  }
}

bool ZelAds::isInterstitialIsLoaded() {
  for (const AdNetworkRow& row : AdNetworkTable())
    if (LiveAdapter(row).isInterstitialIsLoaded()) return true;
  return false;
}

void ZelAds::RequestInterstitial(bool /*resumgame*/) {
  try {
    if (!IsInternetConnection()) return;
    // The setting is read only for a network that is ready.
    for (const AdNetworkRow& row : AdNetworkTable())
      if (LiveAdapter(row).isInterstitialIsLoaded() &&
          Config().getInterstitialPriority() == int(row.which))
        return;
    // Asked last network first: loads that end together answer in this order. (Index
    // loops here: the browser's libc++ has no std::views.)
    const auto& table = AdNetworkTable();
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
      AdNetwork& network = LiveAdapter(*row);
      if (!network.isInterstitialIsLoaded()) network.RequestInterstitial();
    }
  } catch (const std::exception& e) {
    LogFailure("RequestInterstitial", e);
  }
}

void ZelAds::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  try {
    // The load check comes first because ShowInterstitial would otherwise answer an empty stock
    // with a request.
    if (CanNotShowLostfocusInterstitial() && isInterstitialIsLoaded())
      ShowInterstitial("Lost focus Interstitial");
  } catch (const std::exception& e) {
    LogFailure("OnApplicationFocus", e);
  }
}

bool ZelAds::CanNotShowLostfocusInterstitial() {
  if (Config().getLostFocusPriority() == 0) return false;
  // Not after the user left through a banner, nor over an interstitial.
  for (const AdNetworkRow& row : AdNetworkTable()) {
    AdNetwork& network = LiveAdapter(row);
    if (network.BannerClicked() || network.InterstitialOnScreen()) return false;
  }
  return true;
}

void ZelAds::DestroyBanner() {
  try {
    for (const AdNetworkRow& row : AdNetworkTable()) LiveAdapter(row).DestroyBannerOnRequest();
  } catch (const std::exception& e) {
    LogFailure("DestroyBanner", e);
  }
}

void ZelAds::IsCanShowBanner() { _IsCanShowBanner = !IsInternetConnection(); }

// Adapters are looked up anew after every wait: one may be gone by then.
Routine ZelAds::RequestBanner() {
  if (!IsInternetConnection()) co_return;
  const int p = Config().getBannerPriority();
  for (const AdNetworkRow& row : AdNetworkTable())
    if (LiveAdapter(row).bannerLoaded() && p == int(row.which)) co_return;
  const AdNetworkRow& lead = Lead(p);
  if (!LiveAdapter(lead).bannerLoaded()) LiveAdapter(lead).StartBannerRequest();
  while (!LiveAdapter(lead).bannerLoaded() && LiveAdapter(lead).CountBannerRequest() < 3)
    co_await NextFrame{};
  if (LiveAdapter(lead).bannerLoaded()) co_return;
  // The preferred network gave up: the others try, without waiting.
  const std::vector<const AdNetworkRow*> order = LedBy(lead);
  for (size_t i = 1; i < order.size(); ++i) LiveAdapter(*order[i]).StartBannerRequest();
}

void ZelAds::Fields(FieldVisitor& v) {
  MG_FIELD(v, CallbackshowBanner);
  MG_FIELD(v, _IsCanShowBanner);
  MG_DUMPED(v, bannerState, ToString(bannerState));
  MG_DUMPED(v, adBannerShow, ToString(adBannerShow));
}

}  // namespace mg
