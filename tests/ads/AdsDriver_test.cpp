// The ads as a player meets them: the built game, headless, driven by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/remote_config/LocalHttpServer.h"
#include "support/RunProcess.h"

namespace mg {
namespace {

using nlohmann::json;

// One headless run with a fresh data folder; dumps written by the script as
// "dump NAME.json" are read back by name.
class AdsRun {
 public:
  // The extra arguments are kept and added behind the fixed ones in Run, so a test can pass an
  // option, such as an http source, that the helpers below do not build.
  explicit AdsRun(std::vector<std::string> extraArgs = {}) : args_(std::move(extraArgs)) {}

  // A remote configuration source serving `adsConfig` as "ADS_CONFIG".
  void RemoteConfig(const std::string& adsConfig) {
    // The configuration text goes in as one string value, so the file holds JSON inside a JSON
    // string and the game receives the text with its spacing unchanged.
    const std::string file = dir_.File("remote.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Run starts the game that reads it.
    std::ofstream(file) << json{{"entries", {{"ADS_CONFIG", adsConfig}}}}.dump();
    args_.insert(args_.end(), {"--remote-config", "file://" + file});
  }
  // Must come before Run, which copies the collected arguments into the command line; a call after
  // Run changes nothing in that run.
  void Ads(const json& behaviour) {
    const std::string file = dir_.File("ads.json");
    std::ofstream(file) << behaviour.dump();
    args_.insert(args_.end(), {"--ads", file});
  }

  // Runs the script; `%` in it stands for the data folder.
  void Run(std::string script) {
    // Each search starts again at the beginning of the script, so the loop ends only if the
    // folder's path has no `%` of its own.
    for (size_t at; (at = script.find('%')) != std::string::npos;)
      script.replace(at, 1, dir_.path());
    // The seed is fixed so that the game's random choices do not vary between runs of the same
    // script.
    std::vector<std::string> args = {"--headless", "--script",   "-",        "--seed",
                                     "7",          "--data-dir", dir_.path()};
    args.insert(args.end(), args_.begin(), args_.end());
    result_ = test::RunGame(args, script, 240);
    // A failed assertion leaves only this method, not the calling test, so the dumps are still
    // read and may add their own failures. At most the last 3000 characters of the error output
    // are printed, where the cause of an early exit is likely to stand.
    ASSERT_EQ(result_.exitCode, 0)
        << result_.err.substr(result_.err.size() > 3000 ? result_.err.size() - 3000 : 0);
  }

  // Parsing is told not to throw, so a missing, empty or broken file gives a discarded value and a
  // failure that names the dump. The helpers below then throw when they look up "objects" in it,
  // which ends the test.
  json Dump(const std::string& name) const {
    std::ifstream in(dir_.File(name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    json j = json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
    return j;
  }
  // A log that does not exist reads as empty text, so TimesLogged returns 0 for it. An expected
  // count of 0 therefore does not prove that a log was written.
  std::string LogText() const {
    std::ifstream in(dir_.File("mindgym.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int TimesLogged(const std::string& part) const {
    const std::string all = LogText();
    int n = 0;
    // The search goes on one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" is found twice in "aaa". An empty `part` would match at each position.
    for (size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
    return n;
  }
  std::string File(const std::string& name) const { return dir_.File(name); }

 private:
  test::TempDir dir_;
  std::vector<std::string> args_;
  test::ProcessResult result_;
};

// Names need not be unique in a dump, and hidden objects are listed as well. The size of the
// result therefore reveals duplicates that VisibleIn would not show.
std::vector<json> Named(const json& dump, const std::string& name) {
  std::vector<json> out;
  for (const json& o : dump["objects"])
    if (o["name"] == name) out.push_back(o);
  return out;
}
// One visible object of that name is enough. A name that is absent gives false just like a hidden
// object, so a misspelt name would let an EXPECT_FALSE pass.
bool VisibleIn(const json& dump, const std::string& name) {
  for (const json& o : Named(dump, name))
    if (o["visible"].get<bool>()) return true;
  return false;
}
// Takes the first object of that name that carries the component. Without one it records a failure
// and returns an empty object, so a lookup such as ["bannerState"] yields null and the comparison
// fails instead of throwing.
json Component(const json& dump, const std::string& object, const std::string& component) {
  for (const json& o : Named(dump, object))
    if (o["components"].contains(component)) return o["components"][component];
  ADD_FAILURE() << "no " << object << " with " << component;
  return json::object();
}

// Home opens 1.5 s after the start and asks for the banner 2 s later.
constexpr const char* kToHomeBanner =
    "wait 1.6\ndump %/home_open.json\nwait 1.7\ndump %/home_before.json\nwait 0.4\n"
    "dump %/home_banner.json\n";
// Starts from the home scene, so it has to follow a part that has waited until home is open.
constexpr const char* kToGame = "tap Button_Game_10\nwait 0.5\ntap Level_1\nwait 1\n";

// The dumps fall at 1.6 s, 1.6 + 1.7 = 3.3 s and 3.3 + 0.4 = 3.7 s. Home opens at 1.5 s and asks
// for the banner at 3.5 s, so the second dump is just before the request and the third just after
// it.
TEST(AdsDriverTest, AdMobBannerComesTwoSecondsAfterHomeAndStaysInTheGame) {
  AdsRun run;
  run.Run(std::string(kToHomeBanner) + kToGame + "dump %/game.json\nscreenshot %/game.png\n");
  json open = run.Dump("home_open"), before = run.Dump("home_before");
  json home = run.Dump("home_banner"), game = run.Dump("game");
  EXPECT_EQ(open["scene"], "HomeScene");
  EXPECT_FALSE(VisibleIn(open, "AdMobBanner"));
  EXPECT_FALSE(VisibleIn(before, "AdMobBanner"));
  ASSERT_TRUE(VisibleIn(home, "AdMobBanner"));
  EXPECT_FALSE(VisibleIn(home, "AudienceBanner"));
  // The ASSERT_TRUE above guarantees at least one element here.
  json banner = Named(home, "AdMobBanner")[0];
  // Belonging to this scene is what lets the banner outlive the change from home to the game
  // checked further down.
  EXPECT_EQ(banner["scene"], "DontDestroyOnLoad");
  // 1167.5 + 112.5 = 1280, so the banner is a strip 720 wide that ends at 1280. The comparison is
  // exact, so a change to the layout or to the banner's height shows up here.
  EXPECT_EQ(banner["rect"], json::parse("[0.0, 1167.5, 720.0, 112.5]"));

  EXPECT_EQ(game["scene"], "11-OddNumber");
  EXPECT_TRUE(VisibleIn(game, "AdMobBanner"));
  // Visibility alone would also pass with two banners on top of each other, hence the count.
  EXPECT_EQ(Named(game, "AdMobBanner").size(), 1u);
  EXPECT_EQ(Component(game, "ZelAds", "ZelAds")["bannerState"], "Showed");
  EXPECT_EQ(Component(game, "ZelAds", "ZelAds")["adBannerShow"], "Admob");
  EXPECT_EQ(Named(game, "ZelAds").size(), 1u);
  // Proves only that a picture was written, not what it shows.
  EXPECT_GT(std::filesystem::file_size(run.File("game.png")), 0u);
}

TEST(AdsDriverTest, RemoteBannerSettingChoosesTheNetwork) {
  struct Case {
    // Raw JSON, pasted unquoted into the text, so the cases cover both strings ("\"1\"") and a
    // plain number (2).
    const char* banner;
    bool admob, audience;
  } cases[] = {{"\"1\"", false, true},
               {"\"-1\"", false, false},
               {"2", false, false},
               {"\"0\"", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    AdsRun run;
    // Built by hand rather than dumped from a json value, because the stored text is later
    // compared character by character, spaces included.
    const std::string config =
        std::string("{\"banner\": ") + c.banner + ", \"fullscreen\": \"0\", \"lost_focus\": \"1\"}";
    run.RemoteConfig(config);
    run.Run(std::string(kToHomeBanner) + "settings %/prefs.json\n");
    json home = run.Dump("home_banner");
    EXPECT_EQ(VisibleIn(home, "AdMobBanner"), c.admob);
    EXPECT_EQ(VisibleIn(home, "AudienceBanner"), c.audience);
    // The setting is stored as the text that came from the source, not parsed and written again,
    // which would change its spacing.
    EXPECT_EQ(run.Dump("prefs")["ADS_CONFIG"], config);
    EXPECT_EQ(run.TimesLogged("torvex --------:Fetch completed successfully!"), 1);
  }
}

// Game time is virtual in a headless run: a slow source must not make a script
// see the fetch unfinished (a loaded machine would otherwise change the outcome).
TEST(AdsDriverTest, ASlowSourceStillAnswersBeforeTheNextHeadlessFrame) {
  // Declared before the server because the handler refers to it and runs while the server lives.
  const std::string config = R"({"banner": "1"})";
  test_support::LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
      // This wait is real time, while the ten frames of the script are virtual and would pass much
      // sooner. The test holds only if the game stops for the pending fetch before it goes on.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content(json{{"entries", {{"ADS_CONFIG", config}}}}.dump(), "application/json");
    });
  });
  AdsRun run({"--remote-config", server.Url("/config")});
  run.Run("frames 10\nsettings %/prefs.json\n");
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(run.Dump("prefs")["ADS_CONFIG"], config);
  EXPECT_EQ(run.TimesLogged("torvex --------:Fetch completed successfully!"), 1);
}

// The request at 3.5 s starts the fifth load when the setting is 0. The script goes on until 3.7 +
// 1 = 4.7 s, which leaves its 0.1 s delay ample time to end and be logged.
TEST(AdsDriverTest, NegativeBannerSettingLoadsNoBannerOnRequest) {
  // Banners never fill: each adapter's four tries at start-up, and one more
  // for each banner request the mediator makes.
  const json noBanners = json::parse(
      R"({"admob": {"banner": {"fill": false, "delay": 0.1}},
          "audience": {"banner": {"fill": false, "delay": 0.1}}})");
  struct Case {
    const char* banner;
    int admobFailures, audienceFailures;
  } cases[] = {{"\"-1\"", 4, 4}, {"\"0\"", 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    AdsRun run;
    run.Ads(noBanners);
    // Only the banner member is sent; the other settings play no part in a banner request.
    run.RemoteConfig(std::string("{\"banner\": ") + c.banner + "}");
    run.Run(std::string(kToHomeBanner) + "wait 1\ndump %/later.json\n");
    json later = run.Dump("later");
    EXPECT_FALSE(VisibleIn(later, "AdMobBanner"));
    EXPECT_FALSE(VisibleIn(later, "AudienceBanner"));
    // The two adapters word their failures differently, so each network is counted by its own log
    // line.
    EXPECT_EQ(run.TimesLogged("HandleAdFailedToLoad event received with message: No fill."),
              c.admobFailures);
    EXPECT_EQ(run.TimesLogged("================Ad view banner error:No fill"), c.audienceFailures);
  }
}

// Odd Number level 1 lasts 13 s; the fail popup follows.
constexpr const char* kToFailPopup =
    "wait 3.7\ntap Button_Game_10\nwait 0.5\ntap Level_1\nwait 16\ndump %/popup.json\n";

// Four start-up failures are logged when AdMob has nothing to fill. Leaving online asks once more,
// which makes 5; leaving offline asks for nothing and stays at 4. The popup dump comes 16 s after
// the level is chosen, past its 13 s.
TEST(AdsDriverTest, LeavingAResultPopupShowsALoadedInterstitialUnlessOffline) {
  struct Case {
    const char* name;
    bool fills;
    const char* before;  // script lines just before leaving the popup
    bool shown;
    int admobFailures;
  } cases[] = {
      {"online", true, "", true, 0},
      {"offline", true, "network offline\n", false, 0},
      {"online, none ready", false, "", false, 5},
      {"offline, none ready", false, "network offline\n", false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun run;
    // Both networks must fail, since otherwise the other one would step in and the "none ready"
    // cases would show its ad.
    if (!c.fills)
      run.Ads(json::parse(R"({"admob": {"interstitial": {"fill": false, "delay": 0.1}},
                              "audience": {"interstitial": {"fill": false, "delay": 0.1}}})"));
    run.Run(std::string(kToFailPopup) + c.before +
            "tap Home\nwait 0.5\ndump %/left.json\nscreenshot %/left.png\n");
    ASSERT_TRUE(VisibleIn(run.Dump("popup"), "PopupFail"));
    json left = run.Dump("left");
    EXPECT_EQ(VisibleIn(left, "AdMobInterstitial"), c.shown);
    EXPECT_FALSE(VisibleIn(left, "AudienceInterstitial"));
    if (c.shown) {
      // The spelling of this key has to match the dumped component. Its value is the label given
      // by the caller, so it tells which event opened the ad.
      EXPECT_EQ(Component(left, "ZelAdmob", "ZelAdmob")["openInterstitalAtScreen"],
                "Lose screen show interstitial ads");
      EXPECT_TRUE(VisibleIn(left, "InterstitialClose"));
    }
    EXPECT_EQ(run.TimesLogged("HandleInterstitialFailedToLoad event received"), c.admobFailures);
  }
}

// Replay opens the loading scene a second time, and that scene creates the ad objects. The test
// closes the interstitial, waits for the level and checks that the first set is the only one left.
TEST(AdsDriverTest, ReplayThroughTheLoadingSceneKeepsOneSetOfAdObjects) {
  AdsRun run;
  run.Run(std::string(kToFailPopup) +
          "tap Replay\nwait 0.2\ndump %/replay_ad.json\ntap InterstitialClose\nwait 2\n"
          "dump %/replayed.json\n");
  json ad = run.Dump("replay_ad"), replayed = run.Dump("replayed");
  EXPECT_TRUE(VisibleIn(ad, "AdMobInterstitial"));
  EXPECT_EQ(Component(ad, "ZelAdmob", "ZelAdmob")["openInterstitalAtScreen"],
            "Lose screen show interstitial ads");
  EXPECT_EQ(replayed["scene"], "11-OddNumber");
  EXPECT_FALSE(VisibleIn(replayed, "AdMobInterstitial"));
  EXPECT_TRUE(VisibleIn(replayed, "AdMobBanner"));
  for (const char* name : {"FireBaseController", "ZelAds", "ZelAdmob", "ZelFacebook"}) {
    EXPECT_EQ(Named(replayed, name).size(), 1u) << name;
    EXPECT_EQ(Named(replayed, name)[0]["scene"], "DontDestroyOnLoad") << name;
  }
  // The start-up line appears once for two passes through the loading scene, so the second
  // controller did not begin its work.
  EXPECT_EQ(run.TimesLogged("torvex ---- start scripts Init firebase "), 1);
}

// Tapping the banner takes the focus away by itself, so that case needs no "focus lost" line. All
// three then regain focus in the same way.
TEST(AdsDriverTest, RegainingFocusShowsAnInterstitialUnlessSwitchedOffOrABannerWasTapped) {
  struct Case {
    const char* name;
    const char* lostFocus;  // null: no remote configuration
    const char* leave;
    bool shown;
  } cases[] = {
      {"allowed", nullptr, "focus lost\n", true},
      {"switched off", "\"0\"", "focus lost\n", false},
      {"banner tapped", nullptr, "tap AdMobBanner\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun run;
    if (c.lostFocus)
      run.RemoteConfig(std::string("{\"banner\": \"0\", \"fullscreen\": \"0\", \"lost_focus\": ") +
                       c.lostFocus + "}");
    // The two frames after the focus returns give the interstitial time to reach the screen before
    // the dump.
    run.Run(std::string(kToHomeBanner) + c.leave + "dump %/away.json\nfocus gained\nframes 2\n" +
            "dump %/back.json\n");
    json away = run.Dump("away"), back = run.Dump("back");
    EXPECT_FALSE(VisibleIn(away, "AdMobInterstitial")) << "nothing shows while away";
    EXPECT_EQ(VisibleIn(back, "AdMobInterstitial"), c.shown);
    if (c.shown) {
      EXPECT_EQ(Component(back, "ZelAdmob", "ZelAdmob")["openInterstitalAtScreen"],
                "Lost focus Interstitial");
    }
  }
}

// Calls RunGame directly because AdsRun::Run insists on exit code 0, while here the game must
// refuse to start with code 2 and name the member at fault by its path.
TEST(AdsDriverTest, BrokenAdsFileIsABadCommandLineValue) {
  test::TempDir dir;
  const std::string file = dir.File("ads.json");
  std::ofstream(file) << R"({"admob": {"banner": {"fill": "sometimes"}}})";
  test::ProcessResult r =
      test::RunGame({"--headless", "--data-dir", dir.path(), "--ads", file}, "", 60);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("admob.banner.fill"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace mg
