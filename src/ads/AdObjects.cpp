/*
 * Creates the four long-lived objects of the ads subsystem in the given scene and hands the two
 * network adapters their placement ids. Nothing is requested or shown here.
 */
#include "ads/AdObjects.h"

#include "ads/FireBaseController.h"
#include "ads/ZelAdmob.h"
#include "ads/ZelAds.h"
#include "ads/ZelFacebook.h"

namespace mg {
namespace {

// The ad identifiers of the game's placements on the simulated networks.
constexpr const char* kAdmobApplicationId = "mindgym-admob-app";
// Each id is used for both the Android and the iOS field, so a change here reaches both platforms.
constexpr const char* kAdmobBannerUnit = "mindgym-admob-banner";
constexpr const char* kAdmobInterstitialUnit = "mindgym-admob-interstitial";
constexpr const char* kAudienceBannerPlacement = "mindgym-audience-banner";
constexpr const char* kAudienceInterstitialPlacement = "mindgym-audience-interstitial";

}  // namespace

void CreatePersistentAdObjects(Scene& scene) {
  scene.CreateObject("FireBaseController").AddComponent<FireBaseController>();
  scene.CreateObject("ZelAds").AddComponent<ZelAds>();

  // The ids are set after AddComponent has returned, so code that runs during that call can't rely
  // on them.
  ZelAdmob& admob = scene.CreateObject("ZelAdmob").AddComponent<ZelAdmob>();
  admob.AdmobIDAndroid = kAdmobApplicationId;
  admob.AdmobIDIOS = kAdmobApplicationId;
  admob.androidBanner = kAdmobBannerUnit;
  admob.androidInterstitial = kAdmobInterstitialUnit;
  admob.iOSBanner = kAdmobBannerUnit;
  admob.iOSInterstitial = kAdmobInterstitialUnit;

  // Unlike ZelAdmob, this adapter gets no application id, only its placements.
  ZelFacebook& facebook = scene.CreateObject("ZelFacebook").AddComponent<ZelFacebook>();
  facebook.androidBanner = kAudienceBannerPlacement;
  facebook.androidInterstitial = kAudienceInterstitialPlacement;
  facebook.iOSBanner = kAudienceBannerPlacement;
  facebook.iOSInterstitial = kAudienceInterstitialPlacement;
}

}  // namespace mg
