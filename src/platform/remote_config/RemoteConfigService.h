#pragma once

// The remote configuration service that FireBaseController drives: defaults, fetch, activation,
// values.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/remote_config/RemoteConfigSource.h"
#include "platform/remote_config/Task.h"

namespace mg {

// Outcome of the dependency check. On a desktop everything the service needs is part of
// the program, so the check gives kAvailable.
enum class DependencyStatus {
  kAvailable,
  kUnavailableDisabled,
  kUnavailableInvalid,
  kUnavailableMissing,
  kUnavailablePermission,
  kUnavailableUpdating,
  kUnavailableUpdateRequired,
  kUnavailableOther,
};
std::string_view ToString(DependencyStatus status);

// kPending: no fetch has ended yet, or one is under way.
enum class FetchStatus { kSuccess, kFailure, kPending };
std::string_view ToString(FetchStatus status);

// kInvalid: there is no failure to report (the last fetch succeeded, or none has ended).
enum class FetchFailureReason { kInvalid, kThrottled, kError };
std::string_view ToString(FetchFailureReason reason);

struct FetchInfo {
  FetchStatus last_fetch_status = FetchStatus::kPending;
  FetchFailureReason last_fetch_failure_reason = FetchFailureReason::kInvalid;
  // Until when the source asked us not to fetch; the epoch when it never did.
  std::chrono::system_clock::time_point throttled_end_time{};
  // When the last successful fetch ended; the epoch when none has.
  std::chrono::system_clock::time_point fetch_time{};
  // Why the last fetch failed, for log lines; empty after a success.
  std::string last_failure_message;
};

// "MM/DD/YYYY HH:MM:SS UTC", for example "12/23/2026 14:05:09 UTC".
std::string FormatDateTime(std::chrono::system_clock::time_point time);

struct ConfigSettings {
  // Developers want to see a server change at once: in developer mode every fetch asks
  // the source, whatever the cache expiration and any throttling in force.
  bool developer_mode = false;
  // See ReadLimits::timeout; must be positive.
  std::chrono::milliseconds fetch_timeout{10000};
};

// Where a value comes from: kStatic is the empty value of a key that nothing defines.
enum class ValueSource { kStatic, kDefault, kRemote };
std::string_view ToString(ValueSource source);

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::kStatic;
};

// The remote configuration client: in-app defaults, values fetched from a configurable
// source, and the active values that reads return.
//
// A fetch stores the source's entries as "fetched"; Activate() makes them active. A
// failed fetch changes neither. Only a fetch ending in FetchStatus::kSuccess produces
// values; its task completes. Every failure (no source, offline, throttled, HTTP error,
// time-out, oversized or unreadable document) faults the task, logs an error line and
// sets FetchInfo. A fetch still queued or running when the service is destroyed ends
// canceled (FetchInfo: failure, reason error).
//
// While the source throttles (HTTP 429; the end is now + Retry-After seconds, 60 without
// one), later fetches fail as throttled without asking it, outside developer mode.
// Changing the source drops the throttling and the cache of the old one.
//
// In a browser, which has no threads here, the jobs run in order on the main thread, from
// the event loop after the call that posted them, and a fetch ends once the browser's
// fetch answers.
//
// Threads: every member may be called from any thread; the state is guarded by one mutex.
// Checks and fetches run in order on one worker thread owned by the service and joined by
// its destructor, which aborts a transfer under way. Task continuations attached with
// ContinueWith run on that worker thread (see Task), after FetchInfo and the fetched
// values have been updated; they may call back into the service.
class RemoteConfigService {
 public:
  // The process-wide instance used by the game.
  static RemoteConfigService& DefaultInstance();

  RemoteConfigService();
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // Sets the source (see SourceUrl); empty means none, and every fetch then fails as
  // without a network. A URL that cannot be used is logged and refused (false), and the
  // previous source stays.
  bool Configure(std::string url);
  // Follows the application's reachability state. While unreachable, fetches fail at
  // once without touching the source, whatever its kind.
  void SetNetworkReachable(bool reachable);

  Task<DependencyStatus> CheckDependencies();

  // Replaces the in-app defaults.
  void SetDefaults(std::map<std::string, std::string> defaults);

  ConfigSettings Settings() const;
  void SetSettings(const ConfigSettings& settings);

  // Fetches from the source. With a non-zero `cache_expiration`, a successful fetch from
  // the same source less than that long ago answers instead (outside developer mode).
  Task<void> Fetch(std::chrono::seconds cache_expiration);

  FetchInfo Info() const;

  // Makes the fetched values the active ones; returns whether the active values changed.
  bool Activate();

  // The active value of `key`, else its default, else the empty string.
  std::string GetString(const std::string& key) const;
  ConfigValue GetValue(const std::string& key) const;

  // What later dependency checks give; lets callers rehearse a device that lacks something.
  void SimulateDependencyStatus(DependencyStatus status);

 private:
  // A queued job; `run` is false when the service shuts down before the job's turn.
  using Job = std::function<void(bool run)>;

  void Post(Job job);
  void WorkerLoop();
  void RunJobsInBrowser();
  void RunFetch(TaskSource<void>& done, std::chrono::seconds cache_expiration);
  void FinishFetch(TaskSource<void>& done, std::uint64_t generation, const std::string& name,
                   ReadResult read);
  void FailFetch(TaskSource<void>& done, FetchFailureReason reason, const std::string& source,
                 const std::string& message);
  void CancelFetch(TaskSource<void>& done);

  mutable std::mutex mutex_;
  SourceUrl source_;
  std::uint64_t source_generation_ = 0;
  bool reachable_ = true;
  ConfigSettings settings_;
  DependencyStatus dependency_status_ = DependencyStatus::kAvailable;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  bool has_fetched_ = false;
  std::map<std::string, std::string> active_;
  FetchInfo info_;
  // Source generation and time of the last successful fetch, for the cache.
  std::optional<std::pair<std::uint64_t, std::chrono::steady_clock::time_point>> last_success_;

  std::condition_variable jobs_cv_;
  std::deque<Job> jobs_;
  bool stopping_ = false;

  SourceReader reader_;
#ifndef __EMSCRIPTEN__
  std::thread worker_;  // started once everything above exists
#endif
};

}  // namespace mg
