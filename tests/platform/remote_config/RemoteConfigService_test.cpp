/*
 * Tests the remote configuration service from outside, against real HTTP and TLS servers on the
 * local machine and against files. Values take two steps: Fetch, which runs on a worker and
 * returns a Task, brings in a document, and Activate makes its values the ones that GetValue and
 * GetString answer with, above the defaults. Most tests follow that path: set defaults, Configure
 * a source, wait for the fetch, then look at the task, at Info() and at the number of requests the
 * server saw. An expiration of 0s is used where a fetch must not be answered by an earlier one.
 */
#include "platform/remote_config/RemoteConfigService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/remote_config/LocalHttpServer.h"

namespace mg {
namespace {

using namespace std::chrono_literals;
using test_support::Gate;
using test_support::LocalHttpServer;
using Entries = std::map<std::string, std::string>;
using Clock = std::chrono::system_clock;

// A fetch that has not ended by then is stuck; the bound keeps a broken build from hanging.
constexpr auto kStuck = 30s;

// Builds the body the service expects: Document({{"A", "1"}}) gives {"entries":{"A":"1"}}.
std::string Document(const Entries& entries) {
  nlohmann::json document;
  document["entries"] = entries;
  return document.dump();
}

// Takes the body by value and copies it into the handler, which runs later on the server's
// threads, when the caller's string may be gone.
void ServeBody(httplib::Server& server, const std::string& path, std::string body,
               int status = 200) {
  server.Get(path, [body, status](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_content(body, "application/json");
  });
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs a fetch to its end; false (with a test failure) when it does not end.
bool FetchAndWait(RemoteConfigService& service, std::chrono::seconds expiration,
                  std::optional<Task<void>>* out = nullptr) {
  // The result says only that the fetch ended, not that it succeeded; a failed fetch gives true as
  // well. Callers that care pass `out` and look at the task.
  Task<void> task = service.Fetch(expiration);
  const bool ended = task.WaitFor(kStuck);
  EXPECT_TRUE(ended) << "the fetch did not end";
  // emplace replaces a task left from an earlier call, so one optional can serve several fetches
  // in a row.
  if (out) out->emplace(task);
  return ended;
}

TEST(RemoteConfigServiceTest, DefaultsAnswerBeforeAnyFetch) {
  RemoteConfigService service;
  service.SetDefaults({{"ADS_CONFIG", "{ \"banner\": \"0\" }"}});

  ConfigValue value = service.GetValue("ADS_CONFIG");
  EXPECT_EQ(value.text, "{ \"banner\": \"0\" }");
  EXPECT_EQ(value.source, ValueSource::kDefault);
  ConfigValue missing = service.GetValue("NOPE");
  // A key with neither a fetched value nor a default is no error: it gives an empty text, and the
  // source kStatic tells it from a default that is empty.
  EXPECT_EQ(missing.text, "");
  EXPECT_EQ(missing.source, ValueSource::kStatic);

  FetchInfo info = service.Info();
  EXPECT_EQ(info.last_fetch_status, FetchStatus::kPending);
  // kInvalid is the reason found when there is no failure to explain: here before any fetch, and
  // after a successful one in the next test.
  EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::kInvalid);
  EXPECT_FALSE(service.Activate()) << "nothing was fetched";
}

// Follows one document through both steps. ADS_CONFIG is in the defaults and in the document,
// EXTRA only in the document and ONLY_DEFAULT only in the defaults, so after activation each shows
// a different way to find a value.
TEST(RemoteConfigServiceTest, FetchedValuesAnswerOnlyOnceActivated) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"ADS_CONFIG", "{\"banner\": \"-1\"}"}, {"EXTRA", "x"}}));
  });
  RemoteConfigService service;
  service.SetDefaults({{"ADS_CONFIG", "default"}, {"ONLY_DEFAULT", "d"}});
  ASSERT_TRUE(service.Configure(server.Url("/config")));

  // Taken before the fetch starts, so a fetch_time left over from earlier, or never set, would
  // fall below it.
  const auto before = Clock::now();
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
  FetchInfo info = service.Info();
  EXPECT_EQ(info.last_fetch_status, FetchStatus::kSuccess);
  EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::kInvalid);
  EXPECT_GE(info.fetch_time, before);
  EXPECT_EQ(server.Requests(), 1);

  EXPECT_EQ(service.GetString("ADS_CONFIG"), "default") << "fetched values are not active yet";
  EXPECT_TRUE(service.Activate());
  EXPECT_EQ(service.GetValue("ADS_CONFIG").text, "{\"banner\": \"-1\"}");
  EXPECT_EQ(service.GetValue("ADS_CONFIG").source, ValueSource::kRemote);
  EXPECT_EQ(service.GetValue("EXTRA").source, ValueSource::kRemote);
  EXPECT_EQ(service.GetValue("ONLY_DEFAULT").source, ValueSource::kDefault);

  // Activate reports whether the active values changed, not whether a fetch took place. The same
  // document fetched again therefore still gives false.
  EXPECT_FALSE(service.Activate()) << "the same values again change nothing";
  ASSERT_TRUE(FetchAndWait(service, 0s));
  EXPECT_FALSE(service.Activate()) << "a fetch of identical values changes nothing";
}

struct FailureCase {
  const char* name;
  // Gets the Gate as well, though only the time-out case uses it, so that all cases share one
  // signature.
  std::function<void(httplib::Server&, Gate&)> serve_bad;  // serves "/bad"
  std::string message;                                     // part of the failure text
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.message << "\"";
}

// Every case must leave the same traces: a faulted task, kFailure with reason kError, the message
// in both the task and Info(), an error line in the log, and the earlier values still active.
class FetchFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Each case first activates good values, then fetches from a failing source.
TEST_P(FetchFailureTest, FailsWithReasonErrorAndKeepsTheValues) {
  const FailureCase& c = GetParam();
  // Declared before the server, so that it is destroyed after it; a handler may still be waiting
  // on the gate while the server shuts down.
  Gate gate;
  LocalHttpServer server([&](httplib::Server& s) {
    ServeBody(s, "/good", Document({{"A", "old"}}));
    c.serve_bad(s, gate);
  });
  RemoteConfigService service;
  ConfigSettings settings = service.Settings();
  // Short enough that the time-out case ends quickly; its handler holds the answer for up to 5 s,
  // far beyond this limit.
  settings.fetch_timeout = 300ms;
  service.SetSettings(settings);
  service.SetDefaults({{"A", "default"}});
  ASSERT_TRUE(service.Configure(server.Url("/good")));
  ASSERT_TRUE(FetchAndWait(service, 0s));
  ASSERT_TRUE(service.Activate());

  // Starts after the good fetch, so the captured text belongs to the failing source.
  Log::StartCapture();
  ASSERT_TRUE(service.Configure(server.Url("/bad")));
  std::optional<Task<void>> task;
  const bool ended = FetchAndWait(service, 0s, &task);
  // Comes before the assertion, which may leave the test early. A handler still held would
  // otherwise keep the server from shutting down until its 5 s had passed.
  gate.Release();
  ASSERT_TRUE(ended);

  EXPECT_TRUE(task->IsFaulted());
  EXPECT_TRUE(Contains(task->Error(), c.message)) << task->Error();
  FetchInfo info = service.Info();
  EXPECT_EQ(info.last_fetch_status, FetchStatus::kFailure);
  EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::kError);
  EXPECT_TRUE(Contains(info.last_failure_message, c.message)) << info.last_failure_message;
  const std::string log = Log::Captured();
  Log::StopCapture();
  EXPECT_TRUE(Contains(log, "[error] remote config: fetch from " + server.Url("/bad") + " failed"))
      << log;

  EXPECT_FALSE(service.Activate()) << "a failed fetch must not bring new values";
  // "old" rather than "default": a failure falls back to the values last activated, not to the
  // defaults.
  EXPECT_EQ(service.GetValue("A").text, "old");
  EXPECT_EQ(service.GetValue("A").source, ValueSource::kRemote);
}

void Respond(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_content(body, "application/json");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FetchFailureTest,
    ::testing::Values(
        FailureCase{"server_error",
                    [](httplib::Server& s, Gate&) {
                      // The body is a valid document, so the status alone must cause the refusal.
                      ServeBody(s, "/bad", Document({{"A", "new"}}), 500);
                    },
                    "HTTP status 500"},
        FailureCase{"redirect_not_followed",
                    [](httplib::Server& s, Gate&) {
                      s.Get("/bad", [](const httplib::Request&, httplib::Response& r) {
                        // The target serves a good document, so following the redirect would end
                        // in success instead of the expected failure.
                        r.set_redirect("/good");
                      });
                    },
                    "HTTP status 302"},
        FailureCase{"time_out",
                    [](httplib::Server& s, Gate& gate) {
                      s.Get("/bad", [&gate](const httplib::Request&, httplib::Response& r) {
                        // Returns once the test releases the gate. The late answer that follows is
                        // valid, so only the time limit can make this fetch fail.
                        gate.Hold(5s);
                        Respond(r, 200, Document({{"A", "late"}}));
                      });
                    },
                    "time limit 300 ms"},
        FailureCase{"oversized_body",
                    [](httplib::Server& s, Gate&) {
                      // One byte over the cap. The spaces are not JSON either, so the expected
                      // message also shows that the size is judged before the text is parsed.
                      ServeBody(s, "/bad", std::string(kMaxDocumentBytes + 1, ' '));
                    },
                    "larger than 262144 bytes"},
        FailureCase{"oversized_chunked_body",
                    [](httplib::Server& s, Gate&) {
                      s.Get("/bad", [](const httplib::Request&, httplib::Response& r) {
                        // A chunked answer announces no length in advance, so the client must
                        // count the bytes as they arrive.
                        r.set_chunked_content_provider(
                            "application/json", [](size_t offset, httplib::DataSink& sink) {
                              // Sixteen chunks of 16384 bytes make exactly 262144, which is not
                              // yet over the cap, so a seventeenth is sent. At offset 278528 the
                              // provider stops, which keeps the answer finite even if the client
                              // reads on.
                              if (offset > kMaxDocumentBytes) {
                                sink.done();
                                return true;
                              }
                              const std::string chunk(16 * 1024, ' ');
                              return sink.write(chunk.data(), chunk.size());
                            });
                      });
                    },
                    "larger than 262144 bytes"},
        FailureCase{"not_json",
                    [](httplib::Server& s, Gate&) { ServeBody(s, "/bad", "<html>oops</html>"); },
                    "not JSON"},
        FailureCase{"no_entries",
                    [](httplib::Server& s, Gate&) { ServeBody(s, "/bad", R"({"A": "new"})"); },
                    "no \"entries\""},
        FailureCase{"entry_not_a_string",
                    [](httplib::Server& s, Gate&) {
                      // The valid "A" must not get through either: a document is taken whole or
                      // not at all.
                      ServeBody(s, "/bad", R"({"entries": {"A": "new", "B": 1}})");
                    },
                    "entry \"B\" is number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigServiceTest, DocumentOfExactlyTheCapIsAccepted) {
  std::string body = Document({{"A", "1"}});
  // Trailing spaces are allowed in JSON, so the padding brings the body to the cap without
  // changing its meaning. With the oversized cases, which go past the cap, this fixes the limit as
  // inclusive.
  body.append(kMaxDocumentBytes - body.size(), ' ');
  LocalHttpServer server([&](httplib::Server& s) { ServeBody(s, "/config", body); });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/config")));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
}

// An empty document is a success, not a failure. Once activated it removes the fetched values,
// because activation replaces the whole set rather than merging into it.
TEST(RemoteConfigServiceTest, EmptyEntriesIsAConfigurationWithoutValues) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/full", Document({{"ADS_CONFIG", "remote"}}));
    ServeBody(s, "/empty", R"({"entries": {}})");
  });
  RemoteConfigService service;
  service.SetDefaults({{"ADS_CONFIG", "default"}});
  ASSERT_TRUE(service.Configure(server.Url("/full")));
  ASSERT_TRUE(FetchAndWait(service, 0s));
  ASSERT_TRUE(service.Activate());

  ASSERT_TRUE(service.Configure(server.Url("/empty")));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
  EXPECT_EQ(service.GetString("ADS_CONFIG"), "remote") << "not active before Activate()";
  // Going from one fetched value to none counts as a change, hence true.
  EXPECT_TRUE(service.Activate());
  EXPECT_EQ(service.GetValue("ADS_CONFIG").text, "default");
  EXPECT_EQ(service.GetValue("ADS_CONFIG").source, ValueSource::kDefault);
}

struct ThrottleCase {
  const char* name;
  // No value means that the server sends no Retry-After header.
  std::optional<std::string> retry_after;
  std::chrono::seconds expected;
};

void PrintTo(const ThrottleCase& c, std::ostream* os) {
  *os << c.name << ": Retry-After " << (c.retry_after ? "\"" + *c.retry_after + "\"" : "absent")
      << ", " << c.expected.count() << " s";
}

class ThrottleTest : public ::testing::TestWithParam<ThrottleCase> {};

// Covers the life of a throttle: the 429 sets an end time, a further fetch before that time fails
// without a request, and developer mode asks all the same.
TEST_P(ThrottleTest, TooManyRequestsThrottlesUntilRetryAfter) {
  const ThrottleCase& c = GetParam();
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/config", [&c](const httplib::Request&, httplib::Response& r) {
      r.status = 429;
      if (c.retry_after) r.set_header("Retry-After", *c.retry_after);
    });
  });
  RemoteConfigService service;
  service.SetDefaults({{"A", "default"}});
  ASSERT_TRUE(service.Configure(server.Url("/config")));

  const auto before = Clock::now();
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  // The service reads the clock at some moment between before and after, so its end time must lie
  // between the two once the delay is added to each.
  const auto after = Clock::now();
  EXPECT_TRUE(task->IsFaulted());
  FetchInfo info = service.Info();
  EXPECT_EQ(info.last_fetch_status, FetchStatus::kFailure);
  EXPECT_EQ(info.last_fetch_failure_reason, FetchFailureReason::kThrottled);
  EXPECT_GE(info.throttled_end_time, before + c.expected);
  EXPECT_LE(info.throttled_end_time, after + c.expected);
  EXPECT_EQ(service.GetString("A"), "default");

  // While throttled the source is left alone (Retry-After: 0 ends the throttling at once)...
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsFaulted());
  EXPECT_EQ(service.Info().last_fetch_failure_reason, FetchFailureReason::kThrottled);
  // With a delay of 120 s the second fetch stays at home and the count remains 1. With a delay of
  // 0 s the throttle is over at once, so the server is asked again and answers 429 a second time,
  // making 2.
  const int asked = c.expected > 0s ? 1 : 2;
  EXPECT_EQ(server.Requests(), asked);

  // ...except in developer mode.
  ConfigSettings settings = service.Settings();
  settings.developer_mode = true;
  service.SetSettings(settings);
  ASSERT_TRUE(FetchAndWait(service, 0s));
  // Exactly one more request than before, although the throttle may still be running.
  EXPECT_EQ(server.Requests(), asked + 1);
}

// Only a plain count of seconds within range is used. A missing header, an HTTP date, a negative
// number and one that is too large all lead to kDefaultRetryAfter.
INSTANTIATE_TEST_SUITE_P(
    RetryAfter, ThrottleTest,
    ::testing::Values(ThrottleCase{"seconds", "120", 120s}, ThrottleCase{"zero", "0", 0s},
                      ThrottleCase{"missing", std::nullopt, kDefaultRetryAfter},
                      ThrottleCase{"http_date", "Wed, 21 Oct 2026 07:28:00 GMT",
                                   kDefaultRetryAfter},
                      ThrottleCase{"negative", "-5", kDefaultRetryAfter},
                      ThrottleCase{"huge", "99999999999999", kDefaultRetryAfter}),
    [](const auto& info) { return std::string(info.param.name); });

// The throttle set by one source must not hold back another. The 600 s would far outlast the test,
// so the second fetch can succeed only if changing the source leaves the throttle behind.
TEST(RemoteConfigServiceTest, ThrottlingBelongsToTheSource) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
      r.status = 429;
      r.set_header("Retry-After", "600");
    });
    ServeBody(s, "/other", Document({{"A", "1"}}));
  });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/busy")));
  ASSERT_TRUE(FetchAndWait(service, 0s));
  ASSERT_EQ(service.Info().last_fetch_failure_reason, FetchFailureReason::kThrottled);

  ASSERT_TRUE(service.Configure(server.Url("/other")));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
}

struct NoRequestCase {
  const char* name;
  // When false, Configure is never called; the server still runs, so that its request count can be
  // checked.
  bool configure_http;  // otherwise no source at all
  bool reachable;
  std::string message;
};

void PrintTo(const NoRequestCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.message << "\"";
}

class NoRequestTest : public ::testing::TestWithParam<NoRequestCase> {};

// Here the fetch is refused before any connection is made. The task still ends as faulted and
// Info() still records a failure, so callers handle this like any other failed fetch.
TEST_P(NoRequestTest, FailsWithoutAskingTheSource) {
  const NoRequestCase& c = GetParam();
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"A", "remote"}}));
  });
  RemoteConfigService service;
  service.SetDefaults({{"A", "default"}});
  if (c.configure_http) {
    ASSERT_TRUE(service.Configure(server.Url("/config")));
  }
  service.SetNetworkReachable(c.reachable);

  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsFaulted());
  EXPECT_TRUE(Contains(task->Error(), c.message)) << task->Error();
  EXPECT_EQ(service.Info().last_fetch_status, FetchStatus::kFailure);
  EXPECT_EQ(service.Info().last_fetch_failure_reason, FetchFailureReason::kError);
  // The server would have answered with a valid document, so zero requests proves that the refusal
  // came from the service itself.
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(service.Activate());
  EXPECT_EQ(service.GetString("A"), "default");
}

// In no_source_offline both obstacles hold at once, and the missing source is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoRequestTest,
    ::testing::Values(NoRequestCase{"no_source", false, true, "no source configured"},
                      NoRequestCase{"no_source_offline", false, false, "no source configured"},
                      NoRequestCase{"offline", true, false, "network not reachable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigServiceTest, ReachableAgainFetchesNormally) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"A", "remote"}}));
  });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/config")));
  service.SetNetworkReachable(false);
  // This fetch ends in failure, and the helper still returns true because it ended.
  ASSERT_TRUE(FetchAndWait(service, 0s));
  service.SetNetworkReachable(true);
  ASSERT_TRUE(FetchAndWait(service, 0s));
  EXPECT_EQ(service.Info().last_fetch_status, FetchStatus::kSuccess);
  // One request in all, from the second fetch; the one made while offline sent none.
  EXPECT_EQ(server.Requests(), 1);
}

class FileSourceServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep apart test runs that share the temporary folder at the
    // same time.
    dir_ = std::filesystem::temp_directory_path() /
           ("mg_remote_service_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Without content no file is written, and the URL then points to a missing file.
  std::string FileUrl(const std::string& name, const std::optional<std::string>& content) {
    std::filesystem::path path = dir_ / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the service can open it.
    if (content) std::ofstream(path, std::ios::binary) << *content;
    return "file://" + path.string();
  }

  std::filesystem::path dir_;
};

// One service goes through all the sources, so each failure also has to leave "from file",
// activated at the start, in place.
TEST_F(FileSourceServiceTest, FileSourceFetchesAndFailsLikeTheNetworkOne) {
  RemoteConfigService service;
  service.SetDefaults({{"A", "default"}});
  ASSERT_TRUE(service.Configure(FileUrl("good.json", Document({{"A", "from file"}}))));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
  ASSERT_TRUE(service.Activate());
  EXPECT_EQ(service.GetString("A"), "from file");

  struct {
    const char* name;
    std::optional<std::string> content;
    std::string message;
  } const failures[] = {
      {"absent.json", std::nullopt, "cannot read"},
      {"big.json", std::string(kMaxDocumentBytes + 1, ' '), "larger than"},
      {"broken.json", "{\"entries\": ", "not JSON"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(service.Configure(FileUrl(f.name, f.content)));
    ASSERT_TRUE(FetchAndWait(service, 0s, &task));
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_TRUE(Contains(task->Error(), f.message)) << task->Error();
    EXPECT_EQ(service.Info().last_fetch_failure_reason, FetchFailureReason::kError);
    EXPECT_FALSE(service.Activate());
    EXPECT_EQ(service.GetString("A"), "from file");
  }
}

// A refused URL must change nothing but the log. Three forms are tried: a scheme that is not
// supported, port 0, and text that is no URL at all.
TEST(RemoteConfigServiceTest, RefusedUrlIsLoggedAndKeepsTheSource) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"A", "remote"}}));
  });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/config")));
  for (const std::string bad : {"ftp://127.0.0.1/config", "http://127.0.0.1:0/", "garbage"}) {
    SCOPED_TRACE(bad);
    Log::StartCapture();
    EXPECT_FALSE(service.Configure(bad));
    const std::string log = Log::Captured();
    Log::StopCapture();
    EXPECT_TRUE(Contains(log, "[error] remote config: source \"" + bad + "\" refused")) << log;
  }
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsCompleted()) << task->Error();
  // The fetch after the refusals still reached the first source, and it did so once.
  EXPECT_EQ(server.Requests(), 1);
}

// The request count shows for each step whether the source was asked: 1 after the first fetch,
// still 1 with an expiration of an hour, 2 with zero, 3 in developer mode, and 4 after a change of
// source.
TEST(RemoteConfigServiceTest, CacheExpirationReusesARecentFetchFromTheSameSource) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/a", Document({{"A", "1"}}));
    ServeBody(s, "/b", Document({{"A", "2"}}));
  });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/a")));
  ASSERT_TRUE(FetchAndWait(service, 0s));
  ASSERT_EQ(server.Requests(), 1);

  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 3600s, &task));
  // A fetch answered from the recent one completes like any other, so callers need not tell the
  // two apart.
  EXPECT_TRUE(task->IsCompleted());
  EXPECT_EQ(service.Info().last_fetch_status, FetchStatus::kSuccess);
  EXPECT_EQ(server.Requests(), 1) << "a recent fetch answers";

  ASSERT_TRUE(FetchAndWait(service, 0s));
  EXPECT_EQ(server.Requests(), 2) << "zero asks for fresh values";

  ConfigSettings settings = service.Settings();
  settings.developer_mode = true;
  service.SetSettings(settings);
  EXPECT_TRUE(service.Settings().developer_mode);
  ASSERT_TRUE(FetchAndWait(service, 3600s));
  EXPECT_EQ(server.Requests(), 3) << "developer mode always asks";
  // Switched off again before the source changes; otherwise the next request would be due to
  // developer mode and prove nothing about the new source.
  settings.developer_mode = false;
  service.SetSettings(settings);

  ASSERT_TRUE(service.Configure(server.Url("/b")));
  ASSERT_TRUE(FetchAndWait(service, 3600s));
  EXPECT_EQ(server.Requests(), 4) << "a new source has no recent fetch";
  ASSERT_TRUE(service.Activate());
  // The value comes from /b, so the values fetched earlier from /a were replaced before they were
  // ever activated.
  EXPECT_EQ(service.GetString("A"), "2");
}

// A ContinueWith callback runs on the worker, whereas one given to ContinueWithOnMainThread waits
// in a queue until the main thread drains it.
TEST(RemoteConfigServiceTest, FetchContinuationRunsOnTheWorkerAfterTheInfoIsSet) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"A", "remote"}}));
  });
  RemoteConfigService service;
  ASSERT_TRUE(service.Configure(server.Url("/config")));

  std::thread::id ran_on;
  FetchStatus seen = FetchStatus::kPending;
  std::string value;
  Task<void> task = service.Fetch(0s);
  task.ContinueWith([&](const Task<void>&) {
    ran_on = std::this_thread::get_id();
    // Already kSuccess at this point, since Info() is updated before the continuations run.
    seen = service.Info().last_fetch_status;
    // Calling back into the service from the continuation is allowed.
    service.Activate();
    value = service.GetString("A");
  });
  // The variables above are plain, not atomic, so they are read only after this wait, by which
  // time the continuation must have run.
  ASSERT_TRUE(task.WaitFor(kStuck));
  EXPECT_NE(ran_on, std::this_thread::get_id());
  EXPECT_EQ(seen, FetchStatus::kSuccess);
  EXPECT_EQ(value, "remote");

  // Clears work queued earlier, so that the later Drain runs only what this part of the test adds.
  MainThread().Drain();
  bool on_main = false;
  Task<void> second = service.Fetch(0s);
  second.ContinueWithOnMainThread([&](const Task<void>& t) {
    on_main = t.IsCompleted() && service.Info().last_fetch_status == FetchStatus::kSuccess;
  });
  ASSERT_TRUE(second.WaitFor(kStuck));
  // The fetch has ended, but its callback is still queued; it runs in the Drain below, on the
  // thread that calls it.
  EXPECT_FALSE(on_main);
  MainThread().Drain();
  EXPECT_TRUE(on_main);
}

// One fetch is held at the server and a second is queued behind it when the service is destroyed.
// Both tasks must end as cancelled, and the continuation of the first must still run.
TEST(RemoteConfigServiceTest, DestructionCancelsTheFetchInFlightWithoutWaitingForIt) {
  // Declared first, so that it outlives the server that holds a handler on it.
  Gate gate;
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/slow", [&gate](const httplib::Request&, httplib::Response& r) {
      gate.Hold(5s);
      Respond(r, 200, Document({{"A", "late"}}));
    });
  });
  // Declared outside the block so that the tasks outlive the service and can be examined after its
  // destruction.
  std::optional<Task<void>> running, queued;
  std::atomic<bool> continuation_ran{false};
  {
    RemoteConfigService service;  // default time limit, well above the handler's hold
    ASSERT_TRUE(service.Configure(server.Url("/slow")));
    running.emplace(service.Fetch(0s));
    queued.emplace(service.Fetch(0s));
    running->ContinueWith([&](const Task<void>&) { continuation_ran = true; });
    // Without this wait the service might be destroyed before the request was sent, and cancelling
    // a fetch in flight would go untested.
    ASSERT_TRUE(gate.WaitEntered(std::chrono::duration_cast<std::chrono::milliseconds>(kStuck)));
  }
  // Done() turns true once the handler stops waiting, after a release or after 5 s. It is still
  // false here, so the destructor returned while the server was holding its answer.
  EXPECT_FALSE(gate.Done()) << "the destructor waited for the server's answer";
  // Lets the handler finish, so that the server's destructor need not wait for the rest of the 5
  // s.
  gate.Release();
  EXPECT_TRUE(running->IsCanceled());
  EXPECT_TRUE(queued->IsCanceled());
  EXPECT_TRUE(continuation_ran);
}

// The server's certificate is valid for 127.0.0.1 but signed by nobody the system trusts,
// so only certificate verification stands between the client and its values.
TEST(RemoteConfigServiceTest, HttpsRefusesAnUntrustedServer) {
  const std::string data = std::string(MG_TEST_SOURCE_DIR) + "/platform/remote_config/data/";
  auto server = LocalHttpServer::Tls(
      [](httplib::Server& s) {
        ServeBody(s, "/config", Document({{"A", "remote"}}));
      },
      data + "self_signed.crt", data + "self_signed.key");
  RemoteConfigService service;
  service.SetDefaults({{"A", "default"}});
  // Configure accepts the URL, because the certificate is examined only when a fetch connects.
  ASSERT_TRUE(service.Configure(server->Url("/config")));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsFaulted());
  EXPECT_TRUE(Contains(task->Error(), "server certificate not trusted")) << task->Error();
  EXPECT_EQ(service.Info().last_fetch_failure_reason, FetchFailureReason::kError);
  EXPECT_FALSE(service.Activate());
  EXPECT_EQ(service.GetString("A"), "default");
}

TEST(RemoteConfigServiceTest, HttpsAgainstAPlainHttpServerFailsCleanly) {
  LocalHttpServer server([](httplib::Server& s) {
    ServeBody(s, "/config", Document({{"A", "remote"}}));
  });
  RemoteConfigService service;
  // Written out by hand because Url() would give the server's own scheme, http. The client opens
  // with a TLS handshake that the plain server cannot answer, and the failure must be reported as
  // such rather than as a bad document.
  ASSERT_TRUE(service.Configure("https://127.0.0.1:" + std::to_string(server.port()) + "/config"));
  std::optional<Task<void>> task;
  ASSERT_TRUE(FetchAndWait(service, 0s, &task));
  EXPECT_TRUE(task->IsFaulted());
  EXPECT_TRUE(Contains(task->Error(), "TLS handshake failed")) << task->Error();
}

// The check needs no configured source and gives its status as the result of a task.
TEST(RemoteConfigServiceTest, DependencyCheckResolvesOnTheWorker) {
  RemoteConfigService service;
  Task<DependencyStatus> check = service.CheckDependencies();
  ASSERT_TRUE(check.WaitFor(kStuck));
  ASSERT_TRUE(check.IsCompleted());
  EXPECT_EQ(check.Result(), DependencyStatus::kAvailable);
  EXPECT_EQ(ToString(check.Result()), "Available");

  // Replaces the outcome of later checks, so that callers can be tried against a missing
  // dependency. The task itself still ends normally; the problem is in its result.
  service.SimulateDependencyStatus(DependencyStatus::kUnavailableMissing);
  check = service.CheckDependencies();
  ASSERT_TRUE(check.WaitFor(kStuck));
  EXPECT_EQ(check.Result(), DependencyStatus::kUnavailableMissing);
  EXPECT_EQ(ToString(check.Result()), "UnavailableMissing");
}

// Comparing addresses shows that each call returns the same object, so its state is shared by
// everyone who uses it.
TEST(RemoteConfigServiceTest, DefaultInstanceIsOnePerProcess) {
  EXPECT_EQ(&RemoteConfigService::DefaultInstance(), &RemoteConfigService::DefaultInstance());
}

struct DateCase {
  Clock::time_point time;
  std::string text;
};

// The last case fixes that fractions of a second are cut off, not rounded: with 999 ms rounded up,
// 23:59:59 on 29 February would become midnight on 1 March. The others check the zero padding and
// the epoch.
TEST(FormatDateTimeTest, MonthDayYearTimeInUtc) {
  using namespace std::chrono;
  const DateCase cases[] = {
      {Clock::time_point{}, "01/01/1970 00:00:00 UTC"},
      {sys_days{2026y / 12 / 23} + 14h + 5min + 9s, "12/23/2026 14:05:09 UTC"},
      {sys_days{2024y / 2 / 29} + 23h + 59min + 59s + 999ms, "02/29/2024 23:59:59 UTC"},
  };
  for (const DateCase& c : cases) EXPECT_EQ(FormatDateTime(c.time), c.text);
}

}  // namespace
}  // namespace mg
