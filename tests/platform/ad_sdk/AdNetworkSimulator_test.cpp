#include "platform/ad_sdk/AdNetworkSimulator.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ad_sdk/AdMobSdk.h"
#include "platform/ad_sdk/AudienceNetworkSdk.h"
#include "platform/ad_sdk/TestAdArt.h"
#include "platform/automation/SceneDump.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "support/Frame.h"

namespace mg::ad_sdk {
namespace {

class AdNetworkSimulatorTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetEcho(false);
    AdNetworkSimulator::Current().SetBehaviour({});
    engine.LoadSceneNow("Untitled");
  }
  void TearDown() override { Log::SetEcho(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(test::kFrame);
  }
  void Tap(Vec2 at) {
    InputOf(engine).PointerDown(at);
    Frames(1);
    InputOf(engine).PointerUp(at);
    Frames(1);
  }
  Engine engine;
  AdNetworkSimulator& sim = AdNetworkSimulator::Current();
};

// Starts two loads at game time zero and records when each callback runs. The second must still be
// pending when the first has ended, which shows that each load keeps its own delay.
TEST_F(AdNetworkSimulatorTest, LoadsEndAfterTheirDelayInGameTime) {
  AdsBehaviour b;
  b.admob.banner.delay = 0.5;
  b.audience.interstitial.delay = 1.0;
  sim.SetBehaviour(b);
  std::optional<double> bannerAt, interstitialAt;
  // A failed load is recorded as -1, so it misses the expected time instead of passing for a load
  // that ended.
  sim.StartLoad(Network::AdMob, AdKind::Banner, "unit",
                [&](const LoadResult& r) { bannerAt = r.loaded ? engine.time() : -1; });
  sim.StartLoad(Network::Audience, AdKind::Interstitial, "unit",
                [&](const LoadResult& r) { interstitialAt = r.loaded ? engine.time() : -1; });
  // 29 frames fall just short of the half second and two more pass it, which pins the end of the
  // load to within a frame or so.
  Frames(29);
  EXPECT_FALSE(bannerAt);
  Frames(2);
  ASSERT_TRUE(bannerAt);
  EXPECT_NEAR(*bannerAt, 0.5, test::kFrame + 1e-9);
  EXPECT_FALSE(interstitialAt);
  Frames(31);
  ASSERT_TRUE(interstitialAt);
  EXPECT_NEAR(*interstitialAt, 1.0, test::kFrame + 1e-9);
}

// The braces give fill, delay and fail_first in that order, so {true, 0, 2} fails twice and then
// loads. Each network and kind has its own count, and without fill every load fails.
TEST_F(AdNetworkSimulatorTest, FailFirstCountsFailuresOfEachKindApart) {
  AdsBehaviour b;
  b.admob.banner = {true, 0, 2};
  b.admob.interstitial = {true, 0, 0};
  b.audience.banner = {false, 0, 0};
  b.audience.interstitial.delay = 0;
  sim.SetBehaviour(b);
  auto results = [&](Network n, AdKind k, int loads) {
    std::string out;
    for (int i = 0; i < loads; ++i) {
      sim.StartLoad(n, k, "unit", [&](const LoadResult& r) { out += r.loaded ? "L" : "F"; });
      // With no delay one frame is enough, so each letter is written before the next load starts
      // and the string keeps the order of the loads.
      Frames(1);
    }
    return out;
  };
  EXPECT_EQ(results(Network::AdMob, AdKind::Banner, 4), "FFLL");
  EXPECT_EQ(results(Network::AdMob, AdKind::Interstitial, 2), "LL");
  EXPECT_EQ(results(Network::Audience, AdKind::Banner, 3), "FFF") << "no fill never loads";
  EXPECT_EQ(results(Network::Audience, AdKind::Interstitial, 1), "L");
  EXPECT_EQ(sim.loadsFailed(Network::AdMob, AdKind::Banner), 2);
  EXPECT_EQ(sim.loadsStarted(Network::AdMob, AdKind::Banner), 4);
  // The two failures were used up above. Setting the same behaviour again restores them, so the
  // next load fails.
  sim.SetBehaviour(b);
  EXPECT_EQ(results(Network::AdMob, AdKind::Banner, 1), "F") << "a new behaviour starts over";
}

// Tells the offline error (O) apart from a counted failure (F). Two offline loads leave the single
// planned failure untouched, so it falls on the first load made online, and the one after that
// succeeds: OOFL.
TEST_F(AdNetworkSimulatorTest, NothingLoadsWhileOfflineAndFailFirstIsNotUsedUp) {
  AdsBehaviour b;
  b.admob.banner = {true, 0, 1};
  sim.SetBehaviour(b);
  std::string out;
  auto load = [&] {
    sim.StartLoad(Network::AdMob, AdKind::Banner, "unit", [&](const LoadResult& r) {
      out += r.loaded ? "L" : r.error == "Network error (no internet connection)" ? "O" : "F";
    });
    Frames(1);
  };
  engine.reachability = NetworkReachability::NotReachable;
  load();
  load();
  engine.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  load();
  load();
  EXPECT_EQ(out, "OOFL");
}

// Puts a full-screen button under the ad's tap point and counts who receives each tap: the game
// before the ad, the ad while it is up, and the game again once it is closed.
TEST_F(AdNetworkSimulatorTest, ShownInterstitialTakesEveryTapAndStaysOverSceneLoads) {
  engine.RegisterScene("Game", [](Scene& s) {
    GameObject& canvas = ui::MakeCanvas(s, "Canvas", 10);
    ui::MakeButton(canvas, "Play", "", "Play", {0, 0}, {400, 400});
  });
  engine.LoadSceneNow("Game");
  int plays = 0;
  automation::FindVisible(engine, "Play")->GetComponent<Button>()->SetOnClick("Play", [&] {
    ++plays;
  });
  Tap({360, 640});
  ASSERT_EQ(plays, 1);

  sim.SetBehaviour([] {
    AdsBehaviour b;
    b.admob.interstitial.delay = 0;
    return b;
  }());
  admob::InterstitialAd ad("unit");
  int clicks = 0, closes = 0;
  ad.OnAdLeavingApplication.Subscribe([&](const void*, const admob::EventArgs&) { ++clicks; });
  ad.OnAdClosed.Subscribe([&](const void*, const admob::EventArgs&) { ++closes; });
  ad.LoadAd(admob::AdRequest::Builder().Build());
  Frames(1);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "an ad is shown once";
  // Loading the scene again while the ad is up shows that the ad outlives it. The load builds a
  // new Play button, so its handler has to be attached again.
  engine.LoadSceneNow("Game");
  automation::FindVisible(engine, "Play")->GetComponent<Button>()->SetOnClick("Play", [&] {
    ++plays;
  });
  GameObject* shown = automation::FindVisible(engine, "AdMobInterstitial");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(*automation::ObjectCanvasRect(*shown), (Rect{0, 0, 720, 1280}));

  Tap({360, 640});
  EXPECT_EQ(plays, 1) << "the game under the interstitial gets nothing";
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine.hasFocus());
  // The tap on the ad took the focus away from the game; this gives it back, as when the player
  // returns from the advertiser.
  engine.NotifyFocus(true);

  GameObject* close = automation::FindVisible(engine, kCloseButtonName);
  ASSERT_NE(close, nullptr);
  // The close button lies within the ad's own area, so this tap also checks that it is not counted
  // as a click on the ad.
  Tap(automation::ObjectCanvasRect(*close)->Center());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks, 1) << "closing is not a click";
  EXPECT_EQ(automation::FindVisible(engine, "AdMobInterstitial"), nullptr);
  Tap({360, 640});
  EXPECT_EQ(plays, 2);
}

// Ends three pending loads in three ways: by Destroy, by deleting the ad object, and by destroying
// the game object the ad is registered to. In the last case the AdView itself stays alive, so only
// the loss of its owner can silence it.
TEST_F(AdNetworkSimulatorTest, DestroyedAdsRaiseNothingAndRefuseUse) {
  int loaded = 0;
  auto view =
      std::make_unique<admob::BannerView>("unit", admob::AdSize::Banner, admob::AdPosition::Bottom);
  view->OnAdLoaded.Subscribe([&](const void*, const admob::EventArgs&) { ++loaded; });
  view->LoadAd({});
  view->Destroy();
  EXPECT_THROW(view->Show(), std::logic_error);
  auto fb = std::make_unique<audience::InterstitialAd>("unit");
  fb->InterstitialAdDidLoad = [&] { ++loaded; };
  fb->LoadAd();
  fb.reset();
  GameObject& owner = engine.CreateObject("owner");
  audience::AdView registered("unit", audience::AdSize::BANNER_HEIGHT_50);
  registered.Register(owner);
  registered.AdViewDidLoad = [&] { ++loaded; };
  registered.LoadAd();
  Destroy(&owner);
  // The default delays are at most one second, so 120 frames run well past the moment the
  // callbacks would have come.
  Frames(120);
  EXPECT_EQ(loaded, 0);
}

TEST_F(AdNetworkSimulatorTest, BannersAreLabelledTestAdsOfTheirNetwork) {
  sim.SetBehaviour([] {
    AdsBehaviour b;
    b.admob.banner.delay = 0;
    return b;
  }());
  admob::BannerView view("unit", admob::AdSize::Banner, admob::AdPosition::Bottom);
  view.LoadAd({});
  Frames(1);
  GameObject* banner = automation::FindVisible(engine, "AdMobBanner");
  ASSERT_NE(banner, nullptr) << "AdMob shows a loaded banner unless hidden";
  // Living in the persistent scene keeps the banner up when the game changes scenes.
  EXPECT_EQ(banner->scene(), &engine.persistentScene());
  std::string texts;
  // The separator keeps a match from being pieced together from two neighbouring labels.
  for (Text* t : banner->GetComponentsInChildren<Text>()) texts += t->text + "|";
  EXPECT_NE(texts.find("Test Ad \u00B7 AdMob"), std::string::npos) << texts;
  view.Hide();
  EXPECT_EQ(automation::FindVisible(engine, "AdMobBanner"), nullptr);
}

// What one run leaves in its simulated networks (loads counted, a behaviour,
// an interstitial covering the application, a return pending from a tapped
// banner) is not there for the next engine.
TEST(AdNetworkSimulatorRuns, ANewEngineStartsClean) {
  Log::SetEcho(false);
  {
    Engine first;
    first.LoadSceneNow("Untitled");
    AdsBehaviour failing;
    failing.admob.interstitial = {true, 0, 0};
    failing.admob.banner = {true, 0, 0};
    failing.audience.banner.fill = false;
    AdNetworkSimulator::Current().SetBehaviour(failing);
    admob::InterstitialAd ad("unit");
    admob::BannerView banner("unit", admob::AdSize::Banner, admob::AdPosition::Bottom);
    int closed = 0;
    banner.OnAdClosed.Subscribe([&](const void*, const admob::EventArgs&) { ++closed; });
    ad.LoadAd({});
    banner.LoadAd({});
    first.Tick(test::kFrame);
    ad.Show();
    ASSERT_EQ(AdNetworkSimulator::Current().covers(), 1);
    AdNetworkSimulator::Current().LeaveApplication([&] { ++closed; });
    ASSERT_EQ(AdNetworkSimulator::Current().loadsStarted(Network::AdMob, AdKind::Interstitial), 1);
    // The ad is released with the engine still running, as an adapter's would be.
  }
  Engine second;
  AdNetworkSimulator& sim = AdNetworkSimulator::Current();
  EXPECT_EQ(sim.loadsStarted(Network::AdMob, AdKind::Interstitial), 0);
  EXPECT_EQ(sim.loadsStarted(Network::AdMob, AdKind::Banner), 0);
  EXPECT_EQ(sim.covers(), 0);
  EXPECT_TRUE(sim.behaviour().audience.banner.fill) << "the defaults again";
  EXPECT_EQ(sim.behaviour().admob.interstitial.delay, AdsBehaviour{}.admob.interstitial.delay);
  EXPECT_TRUE(second.hasFocus());
  second.NotifyFocus(false);
  second.NotifyFocus(true);  // nothing of the first run answers
  Log::SetEcho(true);
}

}  // namespace
}  // namespace mg::ad_sdk
