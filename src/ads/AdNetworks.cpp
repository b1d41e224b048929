#include "ads/AdNetworks.h"

#include <array>
#include <stdexcept>
#include <string>

#include "ads/ZelAdmob.h"
#include "ads/ZelFacebook.h"

namespace mg {
namespace {

// The ad identifiers of the game's placements on the simulated networks.
constexpr const char* kAdmobApplicationId = "mindgym-admob-app";
constexpr const char* kAdmobBannerUnit = "mindgym-admob-banner";
constexpr const char* kAdmobInterstitialUnit = "mindgym-admob-interstitial";
constexpr const char* kAudienceBannerPlacement = "mindgym-audience-banner";
constexpr const char* kAudienceInterstitialPlacement = "mindgym-audience-interstitial";

void CreateAdmob(Scene& scene) {
  ZelAdmob& admob = scene.CreateObject("ZelAdmob").AddComponent<ZelAdmob>();
  admob.AdmobIDAndroid = kAdmobApplicationId;
  admob.AdmobIDIOS = kAdmobApplicationId;
  admob.androidBanner = kAdmobBannerUnit;
  admob.androidInterstitial = kAdmobInterstitialUnit;
  admob.iOSBanner = kAdmobBannerUnit;
  admob.iOSInterstitial = kAdmobInterstitialUnit;
}

void CreateFacebook(Scene& scene) {
  ZelFacebook& facebook = scene.CreateObject("ZelFacebook").AddComponent<ZelFacebook>();
  facebook.androidBanner = kAudienceBannerPlacement;
  facebook.androidInterstitial = kAudienceInterstitialPlacement;
  facebook.iOSBanner = kAudienceBannerPlacement;
  facebook.iOSInterstitial = kAudienceInterstitialPlacement;
}

const std::array<AdNetworkRow, 2> kTable{{
    {ZelAds::Banner_Priority::Admob, "Admob", "ZelAdmob",
     []() -> AdNetwork* { return ZelAdmob::instance.get(); }, CreateAdmob},
    {ZelAds::Banner_Priority::Facebook, "Facebook", "ZelFacebook",
     []() -> AdNetwork* { return ZelFacebook::instance.get(); }, CreateFacebook},
}};

}  // namespace

std::span<const AdNetworkRow> AdNetworkTable() { return kTable; }

const char* ToString(AdBannerState state) {
  static constexpr std::array<const char*, 5> kNames{"Loaded", "LoadFailed", "Loading", "Clicked",
                                                      "None"};
  auto i = static_cast<unsigned>(state);
  return i < kNames.size() ? kNames[i] : "?";
}

const char* ToString(AdInterstitialState state) {
  static constexpr std::array<const char*, 7> kNames{"Loaded", "LoadFailed", "Loading", "Clicked",
                                                      "Opended", "Closed", "None"};
  auto i = static_cast<unsigned>(state);
  return i < kNames.size() ? kNames[i] : "?";
}

bool InternetReachable() {
  NetworkReachability r = Application::internetReachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

AdNetwork& LiveAdapter(const AdNetworkRow& row) {
  if (AdNetwork* network = row.live()) return *network;
  throw std::runtime_error(std::string(row.adapter) + ".instance is missing");
}

}  // namespace mg
