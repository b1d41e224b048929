/*
 * Checks how the ad settings text is fetched, stored and read back as numbers, using an HTTP
 * server on this machine and the shared ad test world. A fetch starts during Boot, so the source,
 * the reachability and any earlier stored text must be set before it. The answer comes in real
 * time, so the tests tick frames until a known log line appears and then look at the stored text
 * and the number of requests. The reading tests skip the network: they put text straight into the
 * settings store and ask the controller for a member.
 */
#include "ads/FireBaseController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "ads/AdsTestKit.h"
#include "platform/core/SafeText.h"
#include "platform/remote_config/LocalHttpServer.h"

namespace mg {
namespace {

using namespace std::chrono_literals;
using test_support::Gate;
using test_support::LocalHttpServer;

// Two kinds of failure are kept apart: text that is not a whole decimal number gives
// invalid_argument, and a well-formed number beyond 32 bits gives out_of_range.
TEST(ParseAdPriorityTest, ReadsSigned32BitDecimalsWithSurroundingSpace) {
  const std::pair<const char*, int> good[] = {{"0", 0},
                                              {"1", 1},
                                              {"-1", -1},
                                              {"+2", 2},
                                              {" 7 ", 7},
                                              {"\t3\n", 3},
                                              {"0012", 12},
                                              {"2147483647", 2147483647},
                                              {"-2147483648", INT32_MIN}};
  for (auto [text, value] : good) EXPECT_EQ(ParseAdPriority(text), value) << text;

  // "1.0" is refused although its value is whole, and "\"1\"" because the JSON quotes must already
  // be gone when the text gets here.
  const char* format[] = {"",    " ", "1.5", "1.0", "abc", "true", "1e3",
                          "--1", "+", "1 2", "0x1", "+-1", "\"1\""};
  for (const char* text : format)
    EXPECT_THROW(ParseAdPriority(text), std::invalid_argument) << text;

  // The first two lie exactly one step outside the limits accepted above; the third would not fit
  // 64 bits either.
  const char* range[] = {"2147483648", "-2147483649", "99999999999999999999"};
  for (const char* text : range) EXPECT_THROW(ParseAdPriority(text), std::out_of_range) << text;
}

// Spacing counts as well, because this text can end up in the settings store and is compared there
// as a string.
TEST(AdsConfigDefaultTest, IsTheAgreedText) {
  EXPECT_STREQ(GameConsts::ADS_CONFIG_DEFAULT,
               "{   \"banner\": \"0\",   \"fullscreen\": \"0\",   \"video\": \"0\",  "
               "\"open_app\": \"0\",   \"lost_focus\": \"1\" }");
  EXPECT_STREQ(GameConsts::ADS_CONFIG, "ADS_CONFIG");
}

// controller() follows the single instance that the loading scene creates, so Boot has to run
// before it is used.
class FireBaseControllerTest : public test_support::AdsWorld {
 public:
  FireBaseController& controller() { return *FireBaseController::instance; }

  // Ticks until the line has been logged; false after a bounded wait.
  bool RunUntilLogged(const std::string& line, std::chrono::seconds bound = 20s) {
    // The bound is measured on the real clock, because the answer to a fetch does not hurry along
    // with the virtual time of the frames.
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (Logged(line)) return true;
      // Gives the fetch time to move on between frames instead of using up the processor.
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
};

// A member that is missing reads as empty text without a log line. A null member, or a document
// that is not an object, also reads as empty but logs a failure. Numbers and booleans come back as
// their JSON text. The default applies only when nothing is stored: an empty stored text is a
// failure.
TEST_F(FireBaseControllerTest, ReadingsFollowTheStoredTextOrTheDefault) {
  Boot();
  struct Case {
    const char* stored;  // null: nothing stored
    const char* key;
    const char* text;
    bool logsFailure;
  } cases[] = {
      {nullptr, "banner", "0", false},
      {nullptr, "lost_focus", "1", false},
      {nullptr, "video", "0", false},
      {nullptr, "nothing", "", false},
      {"{\"banner\": \"-1\"}", "banner", "-1", false},
      {"{\"banner\": 1}", "banner", "1", false},
      {"{\"banner\": -12}", "banner", "-12", false},
      {"{\"banner\": 1.5}", "banner", "1.5", false},
      {"{\"banner\": true}", "banner", "true", false},
      {"{\"banner\": \"word\"}", "banner", "word", false},
      {"{\"banner\": null, \"fullscreen\": \"1\"}", "banner", "", true},
      {"{\"banner\": null, \"fullscreen\": \"1\"}", "fullscreen", "1", false},
      {"{\"fullscreen\": \"1\"}", "banner", "", false},
      {"[\"banner\", 0]", "banner", "", true},
      {"\"banner\"", "banner", "", true},
      {"not json at all", "banner", "", true},
      {"", "banner", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(nothing)") + " / " + c.key);
    // Empties the store so that the "nothing stored" cases do not see the text of the case before.
    PlayerPrefs::Install(nullptr);
    if (c.stored) SetConfig(c.stored);
    // Starts the capture afresh. Without it, the failure logged for one "banner" case would also
    // be found in the next.
    Log::StartCapture();
    EXPECT_EQ(controller().getAdPriority(c.key), c.text);
    EXPECT_EQ(Logged("torvex ----getAdPriority " + std::string(c.key)), c.logsFailure);
  }
}

// 3000000000 is a valid JSON number but exceeds 2147483647, so it fails by range, while "yes"
// fails by format. The good member beside them still reads as 1.
TEST_F(FireBaseControllerTest, IntegerReadersPassUnreadableMembersOnAsFailures) {
  Boot();
  SetConfig("{\"banner\": \"1\", \"fullscreen\": 3000000000, \"lost_focus\": \"yes\"}");
  EXPECT_EQ(controller().getBannerPriority(), 1);
  EXPECT_THROW(controller().getInterstitialPriority(), std::out_of_range);
  EXPECT_THROW(controller().getLostFocusPriority(), std::invalid_argument);
  SetConfig("{}");
  EXPECT_THROW(controller().getBannerPriority(), std::invalid_argument) << "missing is empty";
}

TEST_F(FireBaseControllerTest, MemberNestedWithoutBoundFailsAloneAndOthersStillRead) {
  Boot();
  // 196 KB, under the document cap: what a hostile server can store for every later launch.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The deep member stands first, so the two behind it are readable only if the reader gets past
  // 100000 open brackets without giving up.
  SetConfig(R"({"banner": )" + deep + R"(, "fullscreen": "1", "lost_focus": 0})");
  // Cleared so that the log line checked below can come only from this reading.
  Log::StartCapture();
  EXPECT_THROW(controller().getBannerPriority(), std::invalid_argument);
  EXPECT_TRUE(Logged("torvex ----getAdPriority banner: the member is nested deeper than 64 levels"));
  EXPECT_EQ(controller().getInterstitialPriority(), 1);
  EXPECT_EQ(controller().getLostFocusPriority(), 0);
  // Nesting within the limit is an ordinary value of the wrong type.
  SetConfig(R"({"banner": [[1]]})");
  EXPECT_EQ(controller().getAdPriority("banner"), "[[1]]");
}

// An empty value never overwrites: the caller gets what is stored, or the given default if nothing
// is, and that default is not written to the store.
TEST_F(FireBaseControllerTest, SavingStoresOnlyNonEmptyValues) {
  Boot();
  EXPECT_EQ(controller().getDataAndSave2LocalString("", "ADS_CONFIG", "dflt"), "dflt");
  EXPECT_FALSE(PlayerPrefs::HasKey("ADS_CONFIG"));
  EXPECT_EQ(controller().getDataAndSave2LocalString("{\"banner\": 1}", "ADS_CONFIG", "dflt"),
            "{\"banner\": 1}");
  EXPECT_EQ(PlayerPrefs::GetString("ADS_CONFIG"), "{\"banner\": 1}");
  // The same call as the first one, but now the stored text wins over "dflt".
  EXPECT_EQ(controller().getDataAndSave2LocalString("", "ADS_CONFIG", "dflt"), "{\"banner\": 1}");
  EXPECT_EQ(FireBaseController::getStringValue("ADS_CONFIG", "x"), "{\"banner\": 1}");
  EXPECT_EQ(FireBaseController::getStringValue("NOPE", "x"), "x");
}

// The one fetch of a run against a local server.
struct FetchCase {
  const char* name;
  // Registers the route for this case. The gate matters only to the time-out case, which uses it
  // to hold back the answer.
  std::function<void(httplib::Server&, Gate&)> serve;
  // The line that ends the controller's work for this case.
  const char* lastLine;
  // What "ADS_CONFIG" holds afterwards (it held kEarlier before).
  const char* stored;
};

// Differs from the fetched texts and from the default, so a glance at the store tells whether a
// fetch replaced it.
constexpr const char* kEarlier = "{\"banner\": \"1\", \"fullscreen\": \"0\"}";

void Serve(httplib::Server& s, int status, std::string body) {
  // The body is captured by value because the handler runs later, when Serve has returned.
  s.Get("/config", [status, body](const httplib::Request&, httplib::Response& r) {
    r.status = status;
    r.set_content(body, "application/json");
  });
}

std::string Document(const nlohmann::json& entries) {
  return nlohmann::json{{"entries", entries}}.dump();
}

// A parameter the source does not know still ends as a successful fetch and stores the default
// text, whereas an empty value, a server error, a broken body or a time-out leaves the earlier
// text alone.
TEST_F(FireBaseControllerTest, FetchStoresTheRemoteTextOnlyWhenItSucceeds) {
  const std::string fresh = "{\"banner\": \"-1\", \"lost_focus\": \"0\"}";
  // Stored as it came (only the member fails when read), but logged short.
  const std::string deep =
      "{\"banner\": " + std::string(90000, '[') + std::string(90000, ']') + ", \"video\": \"1\"}";
  // The cases keep c_str() pointers into `fresh` and `deep`, so both strings have to stay alive
  // and unchanged until the loop ends.
  const FetchCase cases[] = {
      {"success",
       [&](httplib::Server& s, Gate&) {
         Serve(s, 200, Document({{"ADS_CONFIG", fresh}}));
       },
       "torvex -------- ads config ", fresh.c_str()},
      {"hostile nesting",
       [&](httplib::Server& s, Gate&) {
         Serve(s, 200, Document({{"ADS_CONFIG", deep}}));
       },
       "torvex -------- ads config ", deep.c_str()},
      {"no such parameter",
       [](httplib::Server& s, Gate&) {
         Serve(s, 200, Document({{"OTHER", "x"}}));
       },
       "torvex -------- ads config ", GameConsts::ADS_CONFIG_DEFAULT},
      {"empty value",
       [](httplib::Server& s, Gate&) {
         Serve(s, 200, Document({{"ADS_CONFIG", ""}}));
       },
       "torvex ----value of remote config is null or empty", kEarlier},
      {"server error", [](httplib::Server& s, Gate&) { Serve(s, 500, "oops"); },
       "torvex --------:Fetch encountered an error.", kEarlier},
      {"not JSON", [](httplib::Server& s, Gate&) { Serve(s, 200, "<html>hello</html>"); },
       "torvex --------:Fetch encountered an error.", kEarlier},
      {"time-out",
       [](httplib::Server& s, Gate& gate) {
         s.Get("/config", [&gate](const httplib::Request&, httplib::Response& r) {
           // Holds the answer for up to 5 s, far beyond the 300 ms allowed below, so the fetch
           // gives up first.
           gate.Hold(5s);
           r.set_content(Document({{"ADS_CONFIG", "{}"}}), "application/json");
         });
       },
       "torvex --------:Fetch encountered an error.", kEarlier},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up once per test, so each case rebuilds the engine, the store and the log
    // capture by hand. The service itself lives on and is configured again for the new server.
    TearDown();
    SetUp();
    // Declared before the server so that it is destroyed after it, since a handler may still be
    // waiting on the gate.
    Gate gate;
    LocalHttpServer server([&](httplib::Server& s) { c.serve(s, gate); });
    ASSERT_TRUE(service_->Configure(server.Url("/config")));
    ConfigSettings settings = service_->Settings();
    settings.fetch_timeout = 300ms;
    service_->SetSettings(settings);
    // Has to come after SetUp, which installs an empty store, and before Boot, which starts the
    // fetch.
    SetConfig(kEarlier);

    Boot();
    EXPECT_TRUE(Logged("] torvex ---- start scripts Init firebase \n"));
    ASSERT_TRUE(RunUntilLogged(c.lastLine)) << Log::Captured();
    // Lets a held handler return now, so that stopping the server need not wait out the 5 s.
    gate.Release();
    EXPECT_TRUE(Logged("] torvex ---- start  run in init firebase remote config\n"));
    EXPECT_EQ(PlayerPrefs::GetString("ADS_CONFIG"), c.stored);
    EXPECT_EQ(server.Requests(), 1);
    // Compares the texts, not the pointers. Only the cases that stored something new must show the
    // success lines.
    if (std::string(c.stored) != kEarlier) {
      EXPECT_TRUE(Logged("] torvex --------:Fetch completed successfully!\n"));
      EXPECT_TRUE(Logged("] torvex --------:Remote data loaded and ready.\n"));
      // The log holds a shortened form, so the 180000 brackets of the deep case are stored in full
      // but not printed.
      EXPECT_TRUE(Logged("] torvex -------- ads config " + ShortenInput(c.stored) + "\n"));
    }
  }
}

// The server asks for 120 s. Its answer arrives somewhere between `before` and now, so the end
// must lie between before + 119 s and now + 121 s, with a second to spare on each side.
TEST_F(FireBaseControllerTest, ThrottledFetchLogsWhenThrottlingEnds) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/config", [](const httplib::Request&, httplib::Response& r) {
      r.status = 429;
      r.set_header("Retry-After", "120");
    });
  });
  ASSERT_TRUE(service_->Configure(server.Url("/config")));
  SetConfig(kEarlier);
  // Taken before Boot, because the fetch may be answered at any moment after it.
  const auto before = std::chrono::system_clock::now();
  Boot();
  ASSERT_TRUE(RunUntilLogged("torvex --------:Fetch throttled until ")) << Log::Captured();
  const auto end = service_->Info().throttled_end_time;
  EXPECT_GE(end, before + 119s);
  EXPECT_LE(end, std::chrono::system_clock::now() + 121s);
  EXPECT_TRUE(Logged("] torvex --------:Fetch throttled until " + FormatDateTime(end) + "\n"));
  EXPECT_TRUE(Logged("] torvex --------:Fetch encountered an error.\n"));
  EXPECT_EQ(PlayerPrefs::GetString("ADS_CONFIG"), kEarlier);
}

// The server would answer properly, so a request count of 0 shows that the check for a connection
// comes before the request and not that the source failed.
TEST_F(FireBaseControllerTest, OfflineFetchNeverReachesTheSource) {
  LocalHttpServer server([](httplib::Server& s) {
    Serve(s, 200, Document({{"ADS_CONFIG", "{}"}}));
  });
  ASSERT_TRUE(service_->Configure(server.Url("/config")));
  engine_->reachability = NetworkReachability::NotReachable;
  Boot();
  ASSERT_TRUE(RunUntilLogged("torvex --------:Fetch encountered an error.")) << Log::Captured();
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("ADS_CONFIG"));
  // The default answers: AdMob first, focus interstitial allowed.
  EXPECT_EQ(FireBaseController::instance->getBannerPriority(), 0);
  EXPECT_EQ(FireBaseController::instance->getInterstitialPriority(), 0);
  EXPECT_EQ(FireBaseController::instance->getLostFocusPriority(), 1);
}

TEST_F(FireBaseControllerTest, UnavailableDependenciesStopBeforeAnyFetch) {
  LocalHttpServer server([](httplib::Server& s) {
    Serve(s, 200, Document({{"ADS_CONFIG", "{}"}}));
  });
  ASSERT_TRUE(service_->Configure(server.Url("/config")));
  service_->SimulateDependencyStatus(DependencyStatus::kUnavailableMissing);
  Boot();
  ASSERT_TRUE(RunUntilLogged(
      "] torvex ----: Could not resolve all Firebase dependencies: UnavailableMissing\n"));
  // Gives a fetch that wrongly started half a second of frames to show itself before the request
  // count is checked.
  Seconds(0.5);
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(Logged("start  run in init firebase"));
}

// Opening the loading scene three more times creates new controllers, yet the request count and
// the start-up line stay at 1.
TEST_F(FireBaseControllerTest, OneFetchPerRunWhateverTheReloadsAndDeveloperModeInDebug) {
  LocalHttpServer server([](httplib::Server& s) {
    Serve(s, 200, Document({{"ADS_CONFIG", "{\"banner\": 1}"}}));
  });
  ASSERT_TRUE(service_->Configure(server.Url("/config")));
  // Set before Boot because the controller carries the engine's debug flag over to the service's
  // developer mode when it prepares the fetch.
  engine_->isDebugBuild = true;
  Boot();
  ASSERT_TRUE(RunUntilLogged("torvex -------- ads config ")) << Log::Captured();
  EXPECT_TRUE(service_->Settings().developer_mode);
  for (int i = 0; i < 3; ++i) {
    engine_->LoadSceneNow("LoadingGameScene");
    Seconds(0.2);
  }
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(TimesLogged("torvex ---- start scripts Init firebase "), 1);
  EXPECT_EQ(PlayerPrefs::GetString("ADS_CONFIG"), "{\"banner\": 1}");
  // A member given as a number reads as that number.
  EXPECT_EQ(FireBaseController::instance->getBannerPriority(), 1);
}

}  // namespace
}  // namespace mg
