// The two network adapters: load states, bounded retries, showing and events.
#include <gtest/gtest.h>

#include "ads/AdsTestKit.h"

namespace mg {
namespace {

using test_support::AdKind;
using test_support::Network;
using test_support::QuickAds;

// Puts both adapters behind helpers keyed by Network, so one test body can run the same steps for
// each. The adapters have separate types and state enums, which is why states are compared as the
// strings ToString gives. The helpers treat a value other than AdMob as Audience.
class AdaptersTest : public test_support::AdsWorld {
 public:
  // Load state names as the scene dump reports them.
  std::string BannerState(Network n) {
    return n == Network::AdMob ? ToString(admob().bannerState) : ToString(facebook().bannerState);
  }
  std::string InterstitialState(Network n) {
    return n == Network::AdMob ? ToString(admob().interstitialState)
                               : ToString(facebook().interstitialState);
  }
  int BannerRetries(Network n) {
    return n == Network::AdMob ? admob().countBannerRequest : facebook().countBannerRequest;
  }
  int InterstitialRetries(Network n) {
    return n == Network::AdMob ? admob().countInterstitialRequest
                               : facebook().countInterstitialRequest;
  }
  // AdMob's request is a routine handed to StartRoutine with the adapter, while Audience's is a
  // plain call. Callers step frames or seconds before they check the result.
  void RequestBanner(Network n) {
    if (n == Network::AdMob)
      StartRoutine(admob(), admob().RequestBanner());
    else
      facebook().RequestBanner();
  }
  void RequestInterstitial(Network n) {
    if (n == Network::AdMob)
      admob().RequestInterstitial();
    else
      facebook().RequestInterstitial();
  }
  // The argument "screen" is what the click test later finds in ZelAdmob::openInterstitalAtScreen;
  // for Audience that test expects "Zel_Facebook" whatever is passed here.
  void ShowInterstitial(Network n) {
    if (n == Network::AdMob)
      admob().ShowInterstitial("screen");
    else
      facebook().ShowInterstitial("screen");
  }
  // A new world for the next case of a loop.
  void Restart() {
    // Runs the fixture's hooks by hand, old world first, so load counts, logs and adapter states
    // start afresh for each case. The first pass also discards the world gtest set up before the
    // test body.
    TearDown();
    SetUp();
  }
  // Returns a reference into the caller's `b`, so a setting written through it is part of what
  // Boot(b) receives. Write it before Boot, which already starts the first loads.
  static ad_sdk::NetworkBehaviour& Of(ad_sdk::AdsBehaviour& b, Network n) {
    return n == Network::AdMob ? b.admob : b.audience;
  }
};

const Network kNetworks[] = {Network::AdMob, Network::Audience};

// The first try plus three retries make 4 loads, and the retry counter stops at 3.
TEST_F(AdaptersTest, FourFailedBannerLoadsMakeExactlyThreeRetries) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    Restart();
    ad_sdk::AdsBehaviour b = QuickAds();
    // Without fill every banner load fails, unlike `fail_first`, which lets a later try succeed.
    Of(b, n).banner.fill = false;
    Boot(b);
    Seconds(2);
    EXPECT_EQ(Loads(n, AdKind::Banner), 4);
    EXPECT_EQ(BannerRetries(n), 3);
    EXPECT_EQ(BannerState(n), "LoadFailed");
    if (n == Network::Audience)
      EXPECT_EQ(TimesLogged("] ================Ad view banner error:No fill\n"), 4);
    else
      EXPECT_EQ(TimesLogged("HandleAdFailedToLoad event received with message: No fill."), 4);

    // A later request tries once more; its failure is not retried.
    RequestBanner(n);
    // Loads go from 4 to 5 and stop there: a new request does not reset the counter, which is
    // still at its limit of 3, so the fifth failure starts no further retry.
    Seconds(2);
    EXPECT_EQ(Loads(n, AdKind::Banner), 5);
    EXPECT_EQ(BannerState(n), "LoadFailed");
  }
}

// Three failures are the most that the retries can still recover from: loads 1 to 3 fail and load
// 4 succeeds. The counter must then be back at 0, or a later failure would find its retries
// already used up.
TEST_F(AdaptersTest, SuccessfulLoadResetsTheRetryCount) {
  for (Network n : kNetworks) {
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial}) {
      SCOPED_TRACE(std::string(ad_sdk::ToString(n)) +
                   (kind == AdKind::Banner ? " banner" : " interstitial"));
      Restart();
      ad_sdk::AdsBehaviour b = QuickAds();
      (kind == AdKind::Banner ? Of(b, n).banner : Of(b, n).interstitial).fail_first = 3;
      Boot(b);
      Seconds(2);
      EXPECT_EQ(Loads(n, kind), 4) << "the fourth try loads";
      if (kind == AdKind::Banner) {
        EXPECT_EQ(BannerState(n), "Loaded");
        EXPECT_EQ(BannerRetries(n), 0);
      } else {
        EXPECT_EQ(InterstitialState(n), "Loaded");
        EXPECT_EQ(InterstitialRetries(n), 0);
      }
    }
  }
}

// Interstitials keep a counter of their own with the same limit as banners. Only their fill is
// switched off here, so banner loads have no part in the result.
TEST_F(AdaptersTest, FourFailedInterstitialLoadsMakeExactlyThreeRetries) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    Restart();
    ad_sdk::AdsBehaviour b = QuickAds();
    Of(b, n).interstitial.fill = false;
    Boot(b);
    Seconds(2);
    EXPECT_EQ(Loads(n, AdKind::Interstitial), 4);
    EXPECT_EQ(InterstitialRetries(n), 3);
    EXPECT_EQ(InterstitialState(n), "LoadFailed");
  }
}

TEST_F(AdaptersTest, InterstitialRequestWhileLoadingOrLoadedStartsNothing) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    Restart();
    Boot();
    // No time has passed since Boot, so the first load is still pending. This is an ASSERT because
    // the request below would otherwise test a different state.
    ASSERT_EQ(InterstitialState(n), "Loading");
    RequestInterstitial(n);
    EXPECT_EQ(Loads(n, AdKind::Interstitial), 1);
    // Half a second is enough for a load to end with the default behaviour; the tests below rely
    // on the same wait before they show anything.
    Seconds(0.5);
    ASSERT_EQ(InterstitialState(n), "Loaded");
    RequestInterstitial(n);
    EXPECT_EQ(Loads(n, AdKind::Interstitial), 1);
    EXPECT_EQ(InterstitialState(n), "Loaded");
  }
}

TEST_F(AdaptersTest, ClosingAnInterstitialRequestsTheNextAtOnce) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    Restart();
    Boot();
    Seconds(0.5);
    ShowInterstitial(n);
    EXPECT_EQ(InterstitialState(n), "Opended");
    ASSERT_NE(Visible(ad_sdk::InterstitialObjectName(n)), nullptr);
    // Time is not stepped on purpose between this tap and the checks, so the second load has to
    // come from the close itself and not from a later timer.
    TapObject(ad_sdk::kCloseButtonName);
    EXPECT_EQ(Visible(ad_sdk::InterstitialObjectName(n)), nullptr);
    EXPECT_EQ(InterstitialState(n), "Loading");
    EXPECT_EQ(Loads(n, AdKind::Interstitial), 2);
    EXPECT_TRUE(engine_->hasFocus()) << "closing does not leave the application";
    if (n == Network::AdMob) {
      EXPECT_TRUE(Logged("] HandleInterstitialOpened event received\n"));
      EXPECT_TRUE(Logged("] HandleInterstitialOpened event closed\n"));
    } else {
      EXPECT_TRUE(Logged("] ================Interstitial ad logged impression.\n"));
      EXPECT_TRUE(Logged("] ================Interstitial ad will close.\n"));
      EXPECT_TRUE(Logged("] ================Interstitial ad did close.\n"));
    }
    Seconds(0.5);
    EXPECT_EQ(InterstitialState(n), "Loaded");
  }
}

TEST_F(AdaptersTest, TappingAnInterstitialIsAClickThatLeavesTheApplication) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    Restart();
    Boot();
    Seconds(0.5);
    ShowInterstitial(n);
    // This point lies on the ad but away from its close button, so it counts as a click and not as
    // a close.
    Tap({360, 1000});
    EXPECT_EQ(InterstitialState(n), "Clicked");
    EXPECT_FALSE(engine_->hasFocus());
    EXPECT_NE(Visible(ad_sdk::InterstitialObjectName(n)), nullptr) << "still there on return";
    if (n == Network::AdMob) {
      EXPECT_EQ(ZelAdmob::openInterstitalAtScreen, "screen");
      EXPECT_TRUE(Logged("] HandleInterstitialLeftApplication event received \n"));
    } else {
      EXPECT_EQ(ZelFacebook::openInterstitalAtScreen, "Zel_Facebook");
    }
    // Closed after a click: the next one loads.
    TapObject(ad_sdk::kCloseButtonName);
    // Clicked must not block the reload: closing from that state leads to Loading just as closing
    // from the opened state does.
    EXPECT_EQ(InterstitialState(n), "Loading");
  }
}

TEST_F(AdaptersTest, AShownInterstitialPausesPlayWhileTheNetworksGoOn) {
  for (Network n : kNetworks) {
    SCOPED_TRACE(std::string(ad_sdk::ToString(n)));
    const Network other = n == Network::AdMob ? Network::Audience : Network::AdMob;
    Restart();
    ad_sdk::AdsBehaviour b = QuickAds();
    // The other network's load is still pending when the ad opens at 0.5 s and has to end during
    // the 2 s that follow (1.5 < 0.5 + 2). If loads ran on game time, which stands still under the
    // ad, it would stay at Loading.
    Of(b, other).interstitial.delay = 1.5;
    // No interstitial of the mediator's on coming back: only the adapter's own shows.
    SetConfig("{\"banner\": \"0\", \"fullscreen\": \"0\", \"lost_focus\": \"0\"}");
    Boot(b);
    Seconds(0.5);
    ShowInterstitial(n);
    EXPECT_FALSE(engine_->hasFocus());
    EXPECT_TRUE(engine_->pauseHeld(PauseHold::FullscreenAd));
    const double time = engine_->time();
    Seconds(2);
    EXPECT_EQ(engine_->time(), time);
    EXPECT_EQ(InterstitialState(other), "Loaded") << "loads end on the platform clock";

    // Out through a click and back: the ad is still in front of the game.
    Tap({360, 1000});
    // Regaining focus alone must not resume play. The FullscreenAd hold lasts until the ad itself
    // is gone, so game time stays at exactly the value taken above.
    engine_->NotifyFocus(true);
    Seconds(1);
    EXPECT_TRUE(engine_->playPaused());
    EXPECT_EQ(engine_->time(), time);
    TapObject(ad_sdk::kCloseButtonName);
    EXPECT_FALSE(engine_->playPaused());
    Frames(3);
    // Three frames at 60 per second add 0.05 s, counted from the time at which the ad opened. The
    // tolerance covers rounding in the sum.
    EXPECT_NEAR(engine_->time() - time, 3 / 60.0, 1e-9);

    // An ad released while shown lifts the pause, and focus comes back.
    Seconds(0.5);
    // Closing the first ad requested another, and the half second above lets it load so that there
    // is something to show.
    ShowInterstitial(n);
    ASSERT_TRUE(engine_->playPaused());
    if (n == Network::AdMob)
      admob().interstitial->Destroy();
    else
      facebook().interstitialAd->Dispose();
    // The ad was released through the network's own object, with no press on the close button, so
    // the pause and focus must be restored on this path too.
    Frames(2);
    EXPECT_EQ(CountVisible(ad_sdk::InterstitialObjectName(n)), 0);
    EXPECT_TRUE(engine_->hasFocus());
    EXPECT_FALSE(engine_->playPaused());
  }
}

TEST_F(AdaptersTest, AdmobBannerStaysHiddenUntilShownAndLaterLoadsDoNotHideIt) {
  Boot();
  Seconds(0.5);
  ASSERT_EQ(admob().bannerState, ZelAdmob::Banner_State::Loaded);
  EXPECT_EQ(Visible("AdMobBanner"), nullptr);
  EXPECT_TRUE(Logged("] HandleAdLoaded event received\n"));

  // Called on the adapter directly, yet the mediator's bannerState changes as well: the adapter
  // reports showing and hiding to it.
  admob().ShowBanner();
  ASSERT_NE(Visible("AdMobBanner"), nullptr);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::Showed);
  // The view loads again on its own (as a refresh does).
  admob().bannerView->LoadAd(admob().CreateAdRequest());
  Seconds(0.5);
  EXPECT_NE(Visible("AdMobBanner"), nullptr);
  // Two loads have ended but the line was logged once, so the handling of the first load does not
  // run again for a view already on screen.
  EXPECT_EQ(TimesLogged("HandleAdLoaded event received"), 1);

  GameObject* banner = Visible("AdMobBanner");
  Rect r = *automation::ObjectCanvasRect(*banner);
  // The banner spans the 720 wide canvas. Its top is at 1280 - 112.5 = 1167.5, so its lower edge
  // meets the bottom of the screen.
  EXPECT_EQ(r, (Rect{0, 1280 - 112.5f, 720, 112.5f}));
}

TEST_F(AdaptersTest, AdmobHideAndDestroyTakeTheBannerOffForTheMediator) {
  Boot();
  Seconds(0.5);
  admob().ShowBanner();
  admob().HideBanner();
  EXPECT_EQ(Visible("AdMobBanner"), nullptr);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
  // The adapter's state tells whether a banner is loaded, the mediator's whether one is on screen.
  // Hiding changes only the latter, so the same view can be shown again below without a new load.
  EXPECT_EQ(admob().bannerState, ZelAdmob::Banner_State::Loaded) << "its own state stays";

  ads().ShowBanner();
  EXPECT_NE(Visible("AdMobBanner"), nullptr);
  ads().DestroyBanner();
  Frames(1);
  EXPECT_EQ(CountVisible("AdMobBanner"), 0);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
  EXPECT_EQ(admob().bannerView, nullptr);
  // With the view gone nothing claims to be on screen.
  admob().ShowBanner();
  admob().HideBanner();
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
}

TEST_F(AdaptersTest, AdmobRetryOfAShownBannerReplacesItWithAHiddenOne) {
  Boot();
  Seconds(0.5);
  ads().ShowBanner();
  ASSERT_NE(Visible("AdMobBanner"), nullptr);
  // Set by hand to reach the request path of a failed load while the earlier view is still on
  // screen.
  admob().bannerState = ZelAdmob::Banner_State::LoadFailed;
  StartRoutine(admob(), admob().RequestBanner());
  Frames(1);
  EXPECT_EQ(CountVisible("AdMobBanner"), 0);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
  Seconds(0.5);
  EXPECT_EQ(CountVisible("AdMobBanner"), 0) << "loaded hidden";
  ads().ShowBanner();
  // Exactly one is visible, so the replaced view has not stayed behind beneath the new one.
  EXPECT_EQ(CountVisible("AdMobBanner"), 1);
}

TEST_F(AdaptersTest, TappingABannerOpensItsAdAndLeavesTheApplication) {
  // The `config` value decides which network the mediator's ShowBanner uses: "0" gives the AdMob
  // banner and "1" the Audience one.
  struct Case {
    Network network;
    const char* config;
    const char* object;
  } cases[] = {{Network::AdMob, "{\"banner\": \"0\"}", "AdMobBanner"},
               {Network::Audience, "{\"banner\": \"1\"}", "AudienceBanner"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Restart();
    SetConfig(c.config);
    Boot();
    Seconds(0.5);
    ads().ShowBanner();
    TapObject(c.object);
    EXPECT_EQ(BannerState(c.network), "Clicked");
    EXPECT_FALSE(engine_->hasFocus());
    engine_->NotifyFocus(true);
    Seconds(1);
    EXPECT_EQ(BannerState(c.network), "Clicked") << "until the banner is requested again";
    EXPECT_NE(Visible(c.object), nullptr) << "the banner stays on screen";
    if (c.network == Network::AdMob) {
      EXPECT_TRUE(Logged("] HandleAdOpened event received\n"));
      EXPECT_TRUE(Logged("] HandleAdLeftApplication event received\n"));
      EXPECT_TRUE(Logged("] HandleAdClosed event received\n")) << "raised on coming back";
    }
  }
}

TEST_F(AdaptersTest, AudienceBannerIsShownAtTheScreenHeightMinusItsHeight) {
  SetConfig("{\"banner\": \"1\"}");
  Boot();
  Seconds(0.5);
  EXPECT_EQ(Visible("AudienceBanner"), nullptr) << "loaded views wait for ShowBanner";
  EXPECT_TRUE(Logged("] Ad view ad unit id: mindgym-audience-banner\n"));
  EXPECT_TRUE(Logged("] Ad view loaded.\n"));
  facebook().ShowBanner();
  // This position is in the network's own units, its screen height less 50. The rectangle checked
  // further down is in canvas units.
  EXPECT_DOUBLE_EQ(facebook().bannerView->shownAt(),
                   audience::AudienceNetworkAdapter::GetHeight() - 50);
  EXPECT_EQ(facebook()._bannerStatte, ZelFacebook::_BannerState::SHOWED);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::Showed);
  EXPECT_TRUE(Logged("] Ad view logged impression.\n"));
  GameObject* banner = Visible("AudienceBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(*automation::ObjectCanvasRect(*banner), (Rect{0, 1280 - 112.5f, 720, 112.5f}));

  facebook().HideBanner();
  Frames(1);
  EXPECT_EQ(CountVisible("AudienceBanner"), 0);
  // Hiding resets the Audience adapter's own state to None, whereas the AdMob adapter keeps Loaded
  // after a hide.
  EXPECT_EQ(facebook().bannerState, ZelFacebook::Banner_State::None);
  EXPECT_EQ(facebook()._bannerStatte, ZelFacebook::_BannerState::NONE);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
}

TEST_F(AdaptersTest, AudienceHideTakesOffABannerThatANewRequestLeftOnScreen) {
  SetConfig("{\"banner\": \"1\"}");
  Boot();
  Seconds(0.5);
  ads().ShowBanner();
  TapObject("AudienceBanner");
  engine_->NotifyFocus(true);
  ASSERT_EQ(facebook().bannerState, ZelFacebook::Banner_State::Clicked);
  // A new request keeps the shown view where it is while the next one loads.
  facebook().RequestBanner();
  Frames(1);
  ASSERT_EQ(CountVisible("AudienceBanner"), 1);

  // Hiding must take off what is on screen even though a newer request has been made since;
  // afterwards both the adapter and the mediator report no banner.
  facebook().HideBanner();
  Frames(1);
  EXPECT_EQ(CountVisible("AudienceBanner"), 0);
  EXPECT_EQ(ads().bannerState, ZelAds::Banner_State::None);
  EXPECT_EQ(facebook()._bannerStatte, ZelFacebook::_BannerState::NONE);
}

TEST_F(AdaptersTest, AudienceInterstitialsSwitchedOffByPlacementIdNeverReachTheNetwork) {
  // A scene of its own lets the placement id be changed while the ad objects are being created,
  // before the adapter makes requests with it.
  engine_->RegisterScene("Unused", [](Scene& s) {
    CreatePersistentAdObjects(s);
    s.Find("ZelFacebook")->GetComponent<ZelFacebook>()->androidInterstitial = "unused";
  });
  // Boot is not used here, so the behaviour has to be set before the scene load that starts the
  // first requests.
  sim().SetBehaviour(QuickAds());
  engine_->LoadSceneNow("Unused");
  Seconds(1);
  ads().ShowInterstitial("a");
  TapObject(ad_sdk::kCloseButtonName);
  Seconds(1);
  // The second show also covers the reload after a close: neither the start nor that reload may
  // send an Audience request.
  ads().ShowInterstitial("b");
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), 0);
  EXPECT_EQ(facebook().interstitialAd, nullptr);
  EXPECT_NE(Visible("AdMobInterstitial"), nullptr) << "AdMob serves them instead";
}

TEST_F(AdaptersTest, OfflineStartRequestsBannersButNoAudienceInterstitial) {
  // Set before Boot, because the first requests are made there.
  engine_->reachability = NetworkReachability::NotReachable;
  Boot();
  EXPECT_EQ(Loads(Network::Audience, AdKind::Banner), 1);
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), 0);
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), 1);
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Interstitial), 1) << "AdMob does not test connectivity";
}

TEST_F(AdaptersTest, AudienceRetriesWhileOfflineDoNothingButStillCount) {
  ad_sdk::AdsBehaviour b = QuickAds();
  b.audience.interstitial.fill = false;
  Boot(b);
  // The connection goes after the first request was sent but before its failure arrives. That
  // failure raises the counter to 1, and the retry stops short of the network. With no second load
  // there is no second failure, so the counter stays at 1 instead of climbing to 3.
  engine_->reachability = NetworkReachability::NotReachable;
  Seconds(1);
  EXPECT_EQ(Loads(Network::Audience, AdKind::Interstitial), 1);
  EXPECT_EQ(facebook().countInterstitialRequest, 1);
  EXPECT_EQ(facebook().interstitialState, ZelFacebook::Interstitial_State::LoadFailed);
}

TEST_F(AdaptersTest, DestroyedAudienceAdapterReleasesItsAds) {
  // Both formats are set to Audience, so the two ads shown through the mediator belong to the
  // adapter destroyed below.
  SetConfig("{\"banner\": \"1\", \"fullscreen\": \"1\"}");
  Boot();
  Seconds(0.5);
  ads().ShowBanner();
  ads().ShowInterstitial("x");
  ASSERT_NE(Visible("AudienceBanner"), nullptr);
  ASSERT_NE(Visible("AudienceInterstitial"), nullptr);
  Destroy(&facebook().gameObject());
  Frames(1);
  EXPECT_EQ(CountVisible("AudienceBanner"), 0);
  EXPECT_EQ(CountVisible("AudienceInterstitial"), 0);
}

TEST_F(AdaptersTest, MissingAdIdsReachTheNetworkAndItsFailuresDriveTheRetries) {
  engine_->RegisterScene("NoIds", [](Scene& s) {
    CreatePersistentAdObjects(s);
    s.Find("ZelAdmob")->GetComponent<ZelAdmob>()->androidBanner = "";
  });
  sim().SetBehaviour(QuickAds());
  engine_->LoadSceneNow("NoIds");
  Seconds(2);
  // The adapter passes the id on as it is and leaves the refusal to the network. Each refusal
  // counts as a failed load, giving the usual first try plus three retries.
  EXPECT_EQ(Loads(Network::AdMob, AdKind::Banner), 4);
  EXPECT_EQ(admob().bannerState, ZelAdmob::Banner_State::LoadFailed);
  EXPECT_TRUE(Logged("Invalid ad unit id."));
}

}  // namespace
}  // namespace mg
