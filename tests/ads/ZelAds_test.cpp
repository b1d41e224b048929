#include "ads/ZelAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsTestKit.h"

namespace mg {
namespace {

using test_support::AdKind;
using test_support::Network;
using test_support::QuickAds;

// Every AdMob or Audience load of that kind fails.
ad_sdk::AdsBehaviour Without(bool admobBanner, bool audienceBanner, bool admobInterstitial = true,
                             bool audienceInterstitial = true) {
  // Starts from the quick loads, so the failures also come after 0.1 s and the retries are used up
  // within the waits of the tests.
  ad_sdk::AdsBehaviour b = QuickAds();
  b.admob.banner.fill = admobBanner;
  b.audience.banner.fill = audienceBanner;
  b.admob.interstitial.fill = admobInterstitial;
  b.audience.interstitial.fill = audienceInterstitial;
  return b;
}

std::string Config(const std::string& banner, const std::string& fullscreen = "0",
                   const std::string& lostFocus = "1") {
  // The values are pasted in as raw JSON. "\"0\"" gives a string and "0" a number, and a bare word
  // other than true, false or null would break the whole document.
  return "{\"banner\": " + banner + ", \"fullscreen\": " + fullscreen +
         ", \"lost_focus\": " + lostFocus + "}";
}

class ZelAdsTest : public test_support::AdsWorld {
 public:
  // What is on screen as a banner: "AdMob", "Audience" or "".
  std::string ShownBanner() {
    bool a = Visible("AdMobBanner") != nullptr, f = Visible("AudienceBanner") != nullptr;
    EXPECT_FALSE(a && f) << "two banners on screen";
    return a ? "AdMob" : f ? "Audience" : "";
  }
  // A new run whose networks' interstitials fill or not, with the stored
  // "fullscreen" setting, once their loads and retries have ended.
  void RunWithInterstitials(const char* fullscreen, bool admobFills, bool audienceFills) {
    TearDown();
    SetUp();
    SetConfig(Config("\"0\"", fullscreen));
    Boot(Without(true, true, admobFills, audienceFills));
    Seconds(1);
  }
  std::string ShownInterstitial() {
    bool a = Visible("AdMobInterstitial") != nullptr,
         f = Visible("AudienceInterstitial") != nullptr;
    EXPECT_FALSE(a && f) << "two interstitials on screen";
    return a ? "AdMob" : f ? "Audience" : "";
  }
};

struct BannerCase {
  // Raw JSON for the banner member, quotes included where a string is meant.
  const char* banner;
  bool admobFills, audienceFills;
  const char* shown;
  // The network the mediator notes as shown. It stays at Admob when nothing is shown, so only
  // together with an empty `shown` can the two meanings be told apart.
  ZelAds::Banner_Priority adBannerShow;
};

// 0 prefers AdMob and 1 prefers Audience Network, each falling back to the other if its own banner
// has not loaded. Another number, or a value that cannot be read, shows nothing even though both
// banners are ready.
TEST_F(ZelAdsTest, ShowBannerPicksTheNetworkFromTheSettingAndTheLoadStates) {
  const BannerCase cases[] = {
      {"\"0\"", true, true, "AdMob", ZelAds::Banner_Priority::Admob},
      {"\"0\"", false, true, "Audience", ZelAds::Banner_Priority::Facebook},
      {"\"0\"", false, false, "", ZelAds::Banner_Priority::Admob},
      {"\"1\"", true, true, "Audience", ZelAds::Banner_Priority::Facebook},
      {"\"1\"", true, false, "AdMob", ZelAds::Banner_Priority::Admob},
      {"1", true, true, "Audience", ZelAds::Banner_Priority::Facebook},
      {"\" 1 \"", true, true, "Audience", ZelAds::Banner_Priority::Facebook},
      {"\"2\"", true, true, "", ZelAds::Banner_Priority::Admob},
      {"\"-1\"", true, true, "", ZelAds::Banner_Priority::Admob},
      {"\"abc\"", true, true, "", ZelAds::Banner_Priority::Admob},
      {"null", true, true, "", ZelAds::Banner_Priority::Admob},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(std::string("banner ") + c.banner + " admob fills " +
                 std::to_string(c.admobFills) + " audience fills " +
                 std::to_string(c.audienceFills));
    // Each case needs its own engine and empty store, and the fixture gives only one per test.
    TearDown();
    SetUp();
    SetConfig(Config(c.banner));
    Boot(Without(c.admobFills, c.audienceFills));
    // Long enough for an adapter to make its four tries of 0.1 s each, so the load states are
    // final when the banner is asked for.
    Seconds(1);
    ads().ShowBanner();
    Frames(1);
    EXPECT_EQ(ShownBanner(), c.shown);
    // An empty string begins with the terminating zero, so *c.shown is false exactly when no
    // banner is expected.
    EXPECT_EQ(ads().bannerState,
              *c.shown ? ZelAds::Banner_State::Showed : ZelAds::Banner_State::None);
    EXPECT_EQ(ads().adBannerShow, c.adBannerShow);
  }
}

// Any of the negative values tested stops the requests. "2" shows no banner either, as the test
// above finds, but it still makes both networks load.
TEST_F(ZelAdsTest, NegativeBannerSettingRequestsNothingAndOtherValuesRequestBoth) {
  struct Case {
    const char* banner;
    int newLoads;
  } cases[] = {{"\"-1\"", 0}, {"\"-7\"", 0}, {"\"2\"", 1}, {"\"0\"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    TearDown();
    SetUp();
    SetConfig(Config(c.banner));
    // Every banner load fails: both adapters end in LoadFailed after their retries.
    Boot(Without(false, false));
    Seconds(2);
    // A new load can be seen only from this state: an adapter that was still loading would not
    // start another one.
    ASSERT_EQ(admob().bannerState, ZelAdmob::Banner_State::LoadFailed);
    ASSERT_EQ(facebook().bannerState, ZelFacebook::Banner_State::LoadFailed);
    // Counted after the retries have ended, so the differences below belong to ShowBanner alone.
    const int admobBefore = Loads(Network::AdMob, AdKind::Banner);
    const int audienceBefore = Loads(Network::Audience, AdKind::Banner);
    ads().ShowBanner();
    // No frame runs in between, so the loads must begin within the call itself.
    EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), admobBefore + c.newLoads);
    EXPECT_EQ(Loads(Network::Audience, AdKind::Banner), audienceBefore + c.newLoads);
    Seconds(1);
    EXPECT_EQ(ShownBanner(), "");
  }
}

// The banners need 1 s and are asked for at once. After 1.5 s they are loaded but still hidden,
// because a completed load does not show itself; the second call finds them ready.
TEST_F(ZelAdsTest, BannerAskedForBeforeAnyLoadShowsOnTheNextCall) {
  ad_sdk::AdsBehaviour slow = QuickAds();
  slow.admob.banner.delay = slow.audience.banner.delay = 1.0;
  Boot(slow);
  ads().ShowBanner();
  Seconds(1.5);
  EXPECT_EQ(ShownBanner(), "") << "nothing retries until the next call";
  ads().ShowBanner();
  Frames(1);
  EXPECT_EQ(ShownBanner(), "AdMob");
}

TEST_F(ZelAdsTest, BannerOnScreenStaysWhenTheSettingChangesAndAcrossScenes) {
  Boot();
  Seconds(0.5);
  ads().ShowBanner();
  ASSERT_EQ(ShownBanner(), "AdMob");
  // Audience Network is now preferred, but a banner already on screen is left there rather than
  // swapped.
  SetConfig(Config("\"1\""));
  ads().ShowBanner();
  Frames(1);
  EXPECT_EQ(ShownBanner(), "AdMob");
  EXPECT_EQ(ads().adBannerShow, ZelAds::Banner_Priority::Admob);

  engine_->LoadSceneNow("OtherScene");
  Frames(2);
  EXPECT_EQ(ShownBanner(), "AdMob");
  // A replay passes through the loading scene again: its new copies go away.
  ZelAds* first = ZelAds::instance.get();
  FireBaseController* firstController = FireBaseController::instance.get();
  engine_->LoadSceneNow("LoadingGameScene");
  Frames(2);
  // The pointers are compared because a count of one would also hold if the new copies had
  // replaced the first ones.
  EXPECT_EQ(ZelAds::instance.get(), first);
  EXPECT_EQ(FireBaseController::instance.get(), firstController);
  for (const char* name : {"FireBaseController", "ZelAds", "ZelAdmob", "ZelFacebook"})
    EXPECT_EQ(CountVisible(name), 1) << name;
  EXPECT_EQ(ShownBanner(), "AdMob");
  // The count covers the whole run, so the single load is the one made at the first start.
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), 1) << "the newcomers load nothing";
}

// Unlike BannerCase it needs no expected network field, since the label and state of the adapter
// that opened are checked instead.
struct InterstitialCase {
  const char* fullscreen;
  bool admobReady, audienceReady;
  const char* shown;
};

TEST_F(ZelAdsTest, ShowInterstitialPicksTheNetworkFromTheSettingAndReadiness) {
  const InterstitialCase cases[] = {
      {"\"0\"", true, true, "AdMob"},     {"\"0\"", false, true, "Audience"},
      {"\"1\"", true, true, "Audience"},  {"\"1\"", true, false, "AdMob"},
      {"\"-1\"", true, true, "Audience"}, {"\"5\"", true, true, "Audience"},
      {"0", true, true, "AdMob"},         {"\"0\"", false, false, ""},
  };
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(std::string("fullscreen ") + c.fullscreen + " admob " +
                 std::to_string(c.admobReady) + " audience " + std::to_string(c.audienceReady));
    RunWithInterstitials(c.fullscreen, c.admobReady, c.audienceReady);
    ads().ShowInterstitial("Complete screen win show interstitial");
    Frames(1);
    EXPECT_EQ(ShownInterstitial(), c.shown);
    const std::string expected = "Complete screen win show interstitial";
    if (std::string(c.shown) == "AdMob") {
      EXPECT_EQ(ZelAdmob::openInterstitalAtScreen, expected);
      EXPECT_EQ(admob().interstitialState, ZelAdmob::Interstitial_State::Opended);
    } else if (std::string(c.shown) == "Audience") {
      EXPECT_EQ(ZelFacebook::openInterstitalAtScreen, expected);
      EXPECT_EQ(facebook().interstitialState, ZelFacebook::Interstitial_State::Opended);
    }
  }
}

TEST_F(ZelAdsTest, ShowInterstitialWithNoneReadyRequestsBothAndOfflineDoesNothing) {
  ad_sdk::AdsBehaviour slow = QuickAds();
  // No fill, so after the retries both adapters rest in LoadFailed, from which a new request can
  // start a load.
  slow.admob.interstitial = slow.audience.interstitial = {false, 0.1, 0};
  Boot(slow);
  Seconds(2);
  ASSERT_EQ(admob().interstitialState, ZelAdmob::Interstitial_State::LoadFailed);
  ASSERT_EQ(facebook().interstitialState, ZelFacebook::Interstitial_State::LoadFailed);

  engine_->reachability = NetworkReachability::NotReachable;
  const int admobBefore = Loads(Network::AdMob, AdKind::Interstitial);
  const int audienceBefore = Loads(Network::Audience, AdKind::Interstitial);
  // Offline, neither showing nor a direct request starts a load, although both adapters are free
  // to begin one.
  ads().ShowInterstitial("Lose screen show interstitial ads");
  ads().RequestInterstitial(false);
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Interstitial), admobBefore);
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), audienceBefore);

  engine_->reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  // Online again, the same call finds nothing to show and starts one load on each network for a
  // later occasion.
  ads().ShowInterstitial("Lose screen show interstitial ads");
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Interstitial), admobBefore + 1);
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), audienceBefore + 1);
  // A request while both load starts nothing more.
  ads().ShowInterstitial("Lose screen show interstitial ads");
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Interstitial), admobBefore + 1);
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), audienceBefore + 1);
  Frames(1);
  EXPECT_EQ(ShownInterstitial(), "");
}

// A request stops only when the network that the setting names is ready,
// and reads the setting only for a network that is ready.
TEST_F(ZelAdsTest, RequestInterstitialSkipsOnlyWhenThePreferredNetworkIsReady) {
  struct Case {
    const char* fullscreen;
    bool admobReady, audienceReady;
    int admobNew, audienceNew;  // loads the request starts
    bool failureLogged;
  } cases[] = {
      {"\"0\"", true, false, 0, 0, false},  {"\"1\"", true, false, 0, 1, false},
      {"\"1\"", false, true, 0, 0, false},  {"\"0\"", false, true, 1, 0, false},
      {"\"5\"", true, false, 0, 1, false},  {"\"5\"", false, true, 1, 0, false},
      {"\"0\"", false, false, 1, 1, false}, {"\"x\"", true, false, 0, 0, true},
      {"\"x\"", false, false, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("fullscreen ") + c.fullscreen + " admob " +
                 std::to_string(c.admobReady) + " audience " + std::to_string(c.audienceReady));
    RunWithInterstitials(c.fullscreen, c.admobReady, c.audienceReady);
    ASSERT_EQ(admob().isInterstitialIsLoaded(), c.admobReady);
    ASSERT_EQ(facebook().isInterstitialIsLoaded(), c.audienceReady);
    const int admobBefore = Loads(Network::AdMob, AdKind::Interstitial);
    const int audienceBefore = Loads(Network::Audience, AdKind::Interstitial);
    ads().RequestInterstitial(false);
    EXPECT_EQ(Loads(Network::AdMob, AdKind::Interstitial), admobBefore + c.admobNew);
    EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), audienceBefore + c.audienceNew);
    EXPECT_EQ(Logged("zel ZelAds.RequestInterstitial "), c.failureLogged);
  }
}

TEST_F(ZelAdsTest, RequestInterstitialAsksAudienceNetworkFirst) {
  ad_sdk::AdsBehaviour never = QuickAds();
  never.admob.interstitial.fill = never.audience.interstitial.fill = false;
  Boot(never);
  Seconds(2);
  ASSERT_EQ(admob().countInterstitialRequest, 3) << "retries used up";
  ASSERT_EQ(facebook().countInterstitialRequest, 3);
  const size_t from = Log::Captured().size();
  ads().RequestInterstitial(false);
  Seconds(0.5);
  // Loads of the same delay answer in the order they were asked.
  const std::string after = Log::Captured().substr(from);
  const size_t audience = after.find("================Interstitial fail error:");
  const size_t admob = after.find("HandleInterstitialFailedToLoad event received with message: ");
  ASSERT_NE(audience, std::string::npos);
  ASSERT_NE(admob, std::string::npos);
  EXPECT_LT(audience, admob);
}

// The AdMob view goes whichever banner is shown, and with it the mediator's
// claim of a banner on screen.
TEST_F(ZelAdsTest, DestroyBannerTakesOffOnlyTheAdmobBanner) {
  struct Case {
    const char* banner;
    const char* shown;
    const char* left;
  } cases[] = {{"\"0\"", "AdMob", ""}, {"\"1\"", "Audience", "Audience"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    TearDown();
    SetUp();
    SetConfig(Config(c.banner));
    Boot();
    Seconds(1);
    ads().ShowBanner();
    ASSERT_EQ(ShownBanner(), c.shown);
    ads().DestroyBanner();
    Frames(1);
    EXPECT_EQ(ShownBanner(), c.left);
    EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
    EXPECT_EQ(admob().bannerView, nullptr);
  }
}

TEST_F(ZelAdsTest, OfflineInterstitialIsNotShownEvenWhenReady) {
  Boot();
  Seconds(1);
  // Makes sure that an ad is ready, so that the missing connection is the only reason left for
  // showing none.
  ASSERT_TRUE(ads().isInterstitialIsLoaded());
  engine_->reachability = NetworkReachability::NotReachable;
  ads().ShowInterstitial("Complete screen win show interstitial");
  Frames(1);
  EXPECT_EQ(ShownInterstitial(), "");
  EXPECT_FALSE(ads().IsInternetConnection());
}

// The setting is read anew at each call. AdMob has had a second to load again after the first ad,
// so Audience Network appears because of the new text and not as a fallback.
TEST_F(ZelAdsTest, StoredTextChangedDuringTheRunSteersTheNextDecision) {
  Boot();
  Seconds(1);
  ads().ShowInterstitial("first");
  ASSERT_EQ(ShownInterstitial(), "AdMob");
  TapObject(ad_sdk::kCloseButtonName);
  Seconds(1);
  SetConfig(Config("\"0\"", "\"1\""));
  ads().ShowInterstitial("second");
  EXPECT_EQ(ShownInterstitial(), "Audience");
}

// The regained-focus interstitial and each condition that refuses it.
TEST_F(ZelAdsTest, RegainedFocusShowsAnInterstitialUnlessRefused) {
  struct Case {
    const char* name;
    const char* config;
    // Brings the world into the state under test after the ads have loaded and before the focus
    // changes.
    std::function<void(ZelAdsTest&)> arrange;
    bool shown;
  };
  auto tapBanner = [](const char* name) {
    // Captures the name by value, because the inner function runs after tapBanner has returned.
    return [name](ZelAdsTest& t) {
      t.ads().ShowBanner();
      t.TapObject(name);
      EXPECT_FALSE(t.engine_->hasFocus()) << "opening the ad leaves the application";
    };
  };
  // Leaves the interstitial open, so the focus comes back while an ad is already on screen.
  auto showInterstitial = [](ZelAdsTest& t) { t.ads().ShowInterstitial("shown before"); };
  const Case cases[] = {
      {"allowed", nullptr, [](ZelAdsTest&) {}, true},
      {"lost_focus 0", "{\"banner\": \"0\", \"fullscreen\": \"0\", \"lost_focus\": \"0\"}",
       [](ZelAdsTest&) {}, false},
      {"lost_focus 0 as a number", "{\"banner\": 0, \"fullscreen\": 0, \"lost_focus\": 0}",
       [](ZelAdsTest&) {}, false},
      {"AdMob banner clicked", nullptr, tapBanner("AdMobBanner"), false},
      {"AdMob interstitial open", nullptr, showInterstitial, false},
      {"Audience banner clicked", "{\"banner\": \"1\", \"lost_focus\": \"1\", \"fullscreen\": 0}",
       tapBanner("AudienceBanner"), false},
      {"Audience interstitial open",
       "{\"banner\": \"0\", \"fullscreen\": \"1\", \"lost_focus\": \"1\"}", showInterstitial,
       false},
      {"lost_focus unreadable", "{\"banner\": \"0\", \"fullscreen\": \"0\", \"lost_focus\": \"x\"}",
       [](ZelAdsTest&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.config) SetConfig(c.config);
    Boot();
    Seconds(1);
    c.arrange(*this);
    // Counted after the arrangement, because two of the cases already have one interstitial open.
    // Comparing with this count finds an additional one.
    const int before = CountVisible("AdMobInterstitial") + CountVisible("AudienceInterstitial");
    engine_->NotifyFocus(false);
    EXPECT_EQ(CountVisible("AdMobInterstitial") + CountVisible("AudienceInterstitial"), before)
        << "losing focus shows nothing";
    engine_->NotifyFocus(true);
    Frames(1);
    const int after = CountVisible("AdMobInterstitial") + CountVisible("AudienceInterstitial");
    // For an open interstitial, 1 before must still be 1 after; for the allowed case, 0 becomes 1.
    EXPECT_EQ(after, before + (c.shown ? 1 : 0));
    if (c.shown) {
      EXPECT_EQ(ZelAdmob::openInterstitalAtScreen, "Lost focus Interstitial");
    }
  }
}

// Notes the interstitial states of both adapters whenever focus comes back.
struct FocusWitness : Component {
  MG_COMPONENT(FocusWitness)
 public:
  // One entry for each return of the focus, in the form "Opended/Loaded", so its length also tells
  // how often the focus came back.
  std::vector<std::string> seen;
  void OnApplicationFocus(bool focus) override {
    if (!focus) return;
    // Reads both adapters directly, so both must exist whenever the focus returns.
    seen.push_back(std::string(ToString(ZelAdmob::instance->interstitialState)) + "/" +
                   ToString(ZelFacebook::instance->interstitialState));
  }
};

// Closing an ad returns the focus, and the focus handler would show the next ready ad. The adapter
// that is closing must still be in Opended at that moment, because this is what makes the handler
// refuse.
TEST_F(ZelAdsTest, ClosingAnInterstitialChainsNoSecondOneWhicheverNetworksAreReady) {
  struct Case {
    const char* name;
    const char* fullscreen;
    bool admobFills, audienceFills;
    const char* shown;
    const char* statesOnReturn;  // AdMob/Audience when focus comes back
  } cases[] = {
      {"AdMob shown, Audience ready", "0", true, true, "AdMob", "Opended/Loaded"},
      {"AdMob shown, Audience not ready", "0", true, false, "AdMob", "Opended/LoadFailed"},
      {"Audience shown, AdMob ready", "1", true, true, "Audience", "Loaded/Opended"},
      {"Audience shown, AdMob not ready", "1", false, true, "Audience", "LoadFailed/Opended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetConfig(Config("0", c.fullscreen));
    Boot(Without(true, true, c.admobFills, c.audienceFills));
    GameObject& witnessObject = engine_->CreateObject("Witness");
    // Keeps the witness alive if the scene changes, as the ad objects are.
    engine_->DontDestroyOnLoad(&witnessObject);
    FocusWitness& witness = witnessObject.AddComponent<FocusWitness>();
    Seconds(1);
    ads().ShowInterstitial("Complete screen win show interstitial");
    ASSERT_EQ(ShownInterstitial(), c.shown);
    EXPECT_FALSE(engine_->hasFocus()) << "showing it takes the focus";
    EXPECT_TRUE(engine_->playPaused());
    Seconds(3);

    TapObject(ad_sdk::kCloseButtonName);
    // Exactly one entry is expected, so this also proves that closing the ad returned the focus
    // once and not twice.
    EXPECT_EQ(witness.seen, std::vector<std::string>{c.statesOnReturn})
        << "focus comes back while the ad still counts as open";
    Frames(1);
    EXPECT_EQ(ShownInterstitial(), "") << "no second interstitial at once";
    EXPECT_TRUE(engine_->hasFocus());
    EXPECT_FALSE(engine_->playPaused());

    // Nothing but that order kept the second one away: leaving and coming
    // back now shows whatever is ready.
    Seconds(1);
    // Now no adapter is in Opended, so the same focus change that was refused on closing brings up
    // an ad.
    engine_->NotifyFocus(false);
    engine_->NotifyFocus(true);
    Frames(1);
    EXPECT_NE(ShownInterstitial(), "");
  }
}

// Leaving through an interstitial's body and coming back finds that ad still
// on screen: no second one joins it, and closing it leaves none.
TEST_F(ZelAdsTest, FocusReturningFromATappedInterstitialShowsNoSecondOne) {
  struct Case {
    const char* fullscreen;
    const char* shown;
  } cases[] = {{"0", "AdMob"}, {"1", "Audience"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TearDown();
    SetUp();
    SetConfig(Config("0", c.fullscreen));
    Boot();
    Seconds(1);
    ASSERT_TRUE(admob().isInterstitialIsLoaded() && facebook().isInterstitialIsLoaded());
    ads().ShowInterstitial("Complete screen win show interstitial");
    ASSERT_EQ(ShownInterstitial(), c.shown);
    Tap({360, 1000});  // the ad's body, away from its close button
    ASSERT_FALSE(engine_->hasFocus()) << "the tap leaves the application";

    engine_->NotifyFocus(true);
    Frames(1);
    EXPECT_EQ(CountVisible("AdMobInterstitial") + CountVisible("AudienceInterstitial"), 1)
        << "coming back finds the first ad alone";
    EXPECT_EQ(ShownInterstitial(), c.shown);

    TapObject(ad_sdk::kCloseButtonName);
    Frames(1);
    EXPECT_EQ(ShownInterstitial(), "") << "closing it leaves none on screen";
    EXPECT_TRUE(engine_->hasFocus());
  }
}

TEST_F(ZelAdsTest, ClickedBannerRefusesTheFocusInterstitialUntilItLoadsAgain) {
  Boot();
  Seconds(1);
  ads().ShowBanner();
  TapObject("AdMobBanner");
  // The state that causes the refusal. It is checked here so that the test cannot pass merely
  // because the tap missed the banner.
  ASSERT_EQ(admob().bannerState, ZelAdmob::Banner_State::Clicked);
  engine_->NotifyFocus(true);
  Frames(1);
  EXPECT_EQ(ShownInterstitial(), "");
  EXPECT_EQ(admob().bannerState, ZelAdmob::Banner_State::Clicked) << "coming back changes nothing";

  // A new request (it replaces the shown view) and its load end the refusal.
  StartRoutine(admob(), admob().RequestBanner());
  Seconds(0.5);
  // The state has moved from Clicked to Loaded, so the refusal no longer applies although the
  // setting has not changed.
  ASSERT_EQ(admob().bannerState, ZelAdmob::Banner_State::Loaded);
  engine_->NotifyFocus(false);
  engine_->NotifyFocus(true);
  Frames(1);
  EXPECT_EQ(ShownInterstitial(), "AdMob");
}

TEST_F(ZelAdsTest, FailuresAreLoggedAndEndOnlyThatCall) {
  // Valid JSON but not an object, so no member can be read and all three operations below have to
  // fail.
  SetConfig("[1, 2, 3]");
  Boot();
  Seconds(1);
  ads().ShowBanner();
  ads().ShowInterstitial("x");
  engine_->NotifyFocus(true);
  Frames(1);
  EXPECT_EQ(ShownBanner(), "");
  EXPECT_EQ(ShownInterstitial(), "");
  // Each operation catches its own failure and logs it under its own name, which is why the calls
  // after ShowBanner still ran.
  EXPECT_TRUE(Logged("zel ZelAds.ShowBanner "));
  EXPECT_TRUE(Logged("zel ZelAds.ShowInterstitial "));
  EXPECT_TRUE(Logged("zel ZelAds.OnApplicationFocus "));

  // One bad member spoils only its own kind of ad.
  SetConfig("{\"banner\": \"0\", \"fullscreen\": 1.5, \"lost_focus\": \"1\"}");
  ads().ShowBanner();
  ads().ShowInterstitial("x");
  Frames(1);
  EXPECT_EQ(ShownBanner(), "AdMob");
  EXPECT_EQ(ShownInterstitial(), "");
}

// The mediator's own banner routine: the preferred network first, the other
// one only once the preferred banner has used up its retries without loading.
TEST_F(ZelAdsTest, BannerRoutineFallsBackOnlyAfterThePreferredNetworkGivesUp) {
  struct Case {
    const char* name;
    const char* banner;
    bool admobFills, audienceFills;
    bool offline;
    // Loads begun by the routine alone, without those made at start-up.
    int admobNew, audienceNew;  // loads the routine starts
  } cases[] = {
      {"Audience first, both fail", "\"1\"", false, false, false, 1, 1},
      {"Audience first and loaded", "\"1\"", false, true, false, 0, 0},
      {"Audience first, AdMob loaded", "\"1\"", true, false, false, 0, 1},
      {"other value: Audience first", "\"3\"", true, false, false, 0, 1},
      {"AdMob first, both fail", "\"0\"", false, false, false, 1, 1},
      {"AdMob first and loaded", "\"0\"", true, false, false, 0, 0},
      {"offline", "\"0\"", false, false, true, 0, 0},
      {"unreadable setting", "\"x\"", false, false, false, 0, 0},
  };
  // A preferred network that has given up gets one new load, and the other one gets a load only if
  // it is not ready either. With "1" and only AdMob filling, Audience Network loads once more and
  // AdMob not at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetConfig(Config(c.banner));
    Boot(Without(c.admobFills, c.audienceFills));
    // Lets both adapters use up their retries first, so the routine finds final states and need
    // not wait.
    Seconds(2);
    if (c.offline) engine_->reachability = NetworkReachability::NotReachable;
    const int admobBefore = Loads(Network::AdMob, AdKind::Banner);
    const int audienceBefore = Loads(Network::Audience, AdKind::Banner);
    StartRoutine(ads(), ads().RequestBanner());
    Seconds(1);
    EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), admobBefore + c.admobNew);
    EXPECT_EQ(Loads(Network::Audience, AdKind::Banner), audienceBefore + c.audienceNew);
    EXPECT_EQ(ShownBanner(), "") << "the routine only loads";
  }
}

// AdMob fails its four tries within 0.5 s, while Audience Network needs about 1 s for each. The
// routine starts at 0.5 s and has to wait. At 2.5 s two Audience tries have failed, and at 3.5 s
// the third has, which releases the AdMob request.
TEST_F(ZelAdsTest, BannerRoutineWaitsForThePreferredNetworksRetries) {
  ad_sdk::AdsBehaviour b = Without(false, false);
  b.audience.banner.delay = 1.0;
  SetConfig(Config("\"1\""));
  Boot(b);
  Seconds(0.5);
  ASSERT_EQ(admob().bannerState, ZelAdmob::Banner_State::LoadFailed);
  ASSERT_EQ(facebook().bannerState, ZelFacebook::Banner_State::Loading);
  StartRoutine(ads(), ads().RequestBanner());
  Seconds(2);
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), 4) << "Audience Network still retries";
  // The third Audience failure starts its last retry, which ends the wait.
  Seconds(1);
  EXPECT_EQ(facebook().countBannerRequest, 3);
  // The four tries made at start-up plus the one started by the routine.
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), 5);
}

TEST_F(ZelAdsTest, MissingPartnerFailsTheOperationWithALogLine) {
  Boot();
  Seconds(1);
  // Removes the controller that supplies the setting. The frame that follows lets the destruction
  // take effect before ShowBanner looks for it.
  Destroy(&FireBaseController::instance->gameObject());
  Frames(1);
  ads().ShowBanner();
  EXPECT_TRUE(Logged("FireBaseController.instance is missing"));
  EXPECT_EQ(ShownBanner(), "");
}

// The mediator and the Audience adapter each answer this question themselves, so both are asked
// for each kind of connection.
TEST_F(ZelAdsTest, InternetConnectionCountsOnlyTheTwoReachableKinds) {
  Boot();
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
  for (auto [reachability, online] : cases) {
    engine_->reachability = reachability;
    EXPECT_EQ(ads().IsInternetConnection(), online);
    EXPECT_EQ(facebook().IsInternetConnection(), online);
  }
}

}  // namespace
}  // namespace mg
