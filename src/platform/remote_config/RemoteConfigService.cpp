/*
 * Queues dependency checks and fetches as jobs, and answers reads from maps held under one mutex.
 * A fetch travels from Fetch() through Post() to RunFetch(), which either settles it at once or
 * starts a read whose result FinishFetch() turns into stored entries, a failure or a cancellation.
 * Each ending updates info_ under the lock and settles the task after releasing it. Fetched
 * entries become visible to GetValue() once Activate() has copied them.
 */
#include "platform/remote_config/RemoteConfigService.h"

#include <cstdio>
#include <ctime>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/remote_config/ConfigDocument.h"

namespace mg {
namespace {

constexpr std::string_view kPrefix = "remote config: ";

std::string SourceName(const SourceUrl& source) {
  return source.scheme == SourceUrl::Scheme::kNone ? std::string("(no source)") : source.text;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
  // Without a default label the compiler can warn about an enumerator added later; the return
  // after the switch covers a value outside the enumeration.
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kUnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::kUnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::kUnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::kUnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::kUnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::kUnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::kUnavailableOther:
      return "UnavailableOther";
  }
  return "Unknown";
}

std::string_view ToString(FetchStatus status) {
  switch (status) {
    case FetchStatus::kSuccess:
      return "Success";
    case FetchStatus::kFailure:
      return "Failure";
    case FetchStatus::kPending:
      return "Pending";
  }
  return "Unknown";
}

std::string_view ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::kInvalid:
      return "Invalid";
    case FetchFailureReason::kThrottled:
      return "Throttled";
    case FetchFailureReason::kError:
      return "Error";
  }
  return "Unknown";
}

std::string_view ToString(ValueSource source) {
  switch (source) {
    case ValueSource::kStatic:
      return "Static";
    case ValueSource::kDefault:
      return "Default";
    case ValueSource::kRemote:
      return "Remote";
  }
  return "Unknown";
}

std::string FormatDateTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  // gmtime_r writes into this local, whereas the buffer shared by gmtime could be overwritten by
  // another thread formatting a time.
  std::tm parts{};
  if (gmtime_r(&seconds, &parts) == nullptr) return "(time out of range)";
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so 11 and 126 print as month 12 of 2026.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d UTC", parts.tm_mon + 1,
                parts.tm_mday, parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

RemoteConfigService& RemoteConfigService::DefaultInstance() {
  // The main-thread queue and the log are used while this instance shuts down at exit;
  // building them first makes them outlive it.
  MainThread();
  Log::Captured();
  static RemoteConfigService instance;
  return instance;
}

RemoteConfigService::RemoteConfigService() {
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

// The order matters: the flag turns jobs still queued into cancellations, the abort ends a read in
// progress, and then the queue is drained, by the worker before it is joined or by this thread in
// a browser. Every queued task is thus settled before the members go away.
RemoteConfigService::~RemoteConfigService() {
  {
    // Setting the flag under the mutex keeps the worker from testing its wait condition just
    // before the change and then sleeping through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobs_cv_.notify_all();
  // Without this the join below could last until the transfer under way finished or timed out.
  reader_.Abort();
#ifdef __EMSCRIPTEN__
  RunJobsInBrowser();
#else
  worker_.join();
#endif
}

bool RemoteConfigService::Configure(std::string url) {
  SourceUrl parsed;
  std::string error;
  if (!ParseSourceUrl(url, &parsed, &error)) {
    Log::Error(std::string(kPrefix) + "source \"" + url + "\" refused: " + error);
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    source_ = std::move(parsed);
    // A fetch keeps the generation it started with. If that was 4 and is 5 when the answer comes,
    // the answer's throttling is not applied and its success cannot serve as a cache hit for the
    // new source.
    ++source_generation_;
    info_.throttled_end_time = {};
    last_success_.reset();
  }
  Log::Info(std::string(kPrefix) + "source " + (url.empty() ? "(none)" : url));
  return true;
}

void RemoteConfigService::SetNetworkReachable(bool reachable) {
  std::lock_guard lock(mutex_);
  reachable_ = reachable;
}

Task<DependencyStatus> RemoteConfigService::CheckDependencies() {
  TaskSource<DependencyStatus> done;
  // The job works on a copy of `done`, yet settles the task returned below. The status is read
  // when the job's turn comes, so a SimulateDependencyStatus() call made before then still counts.
  Post([this, done](bool run) mutable {
    if (!run) {
      done.SetCanceled();
      return;
    }
    DependencyStatus status;
    {
      std::lock_guard lock(mutex_);
      status = dependency_status_;
    }
    // Settled after the lock is released: a continuation may call back into the service, and
    // mutex_ is not recursive.
    done.SetResult(status);
  });
  return done.GetTask();
}

void RemoteConfigService::SimulateDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  dependency_status_ = status;
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

ConfigSettings RemoteConfigService::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void RemoteConfigService::SetSettings(const ConfigSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

Task<void> RemoteConfigService::Fetch(std::chrono::seconds cache_expiration) {
  TaskSource<void> done;
  {
    std::lock_guard lock(mutex_);
    // Set before the job is posted; afterwards, a quick worker could already have recorded the
    // outcome and this would overwrite it. The reason and message of an earlier failure stay until
    // this fetch ends.
    info_.last_fetch_status = FetchStatus::kPending;
  }
  Post([this, done, cache_expiration](bool run) mutable {
    if (run) {
      RunFetch(done, cache_expiration);
    } else {
      CancelFetch(done);
    }
  });
  return done.GetTask();
}

// Copies what it needs under one lock, so that all decisions rest on the same moment, then works
// unlocked. The cache is consulted first, which lets a recent success answer even while the
// network is unreachable or the source throttles.
void RemoteConfigService::RunFetch(TaskSource<void>& done, std::chrono::seconds cache_expiration) {
  SourceUrl source;
  std::uint64_t generation;
  bool reachable;
  ConfigSettings settings;
  std::chrono::system_clock::time_point throttled_until;
  bool cached = false;
  {
    std::lock_guard lock(mutex_);
    source = source_;
    generation = source_generation_;
    reachable = reachable_;
    settings = settings_;
    throttled_until = info_.throttled_end_time;
    // With an expiration of 3600 s, a success 600 s ago is reused and one exactly 3600 s ago is
    // not. The steady clock keeps changes of the wall clock out of this age. The generation test
    // rejects a success recorded by a fetch that was still running when Configure() changed the
    // source.
    cached = !settings.developer_mode && cache_expiration.count() > 0 && last_success_ &&
             last_success_->first == generation &&
             std::chrono::steady_clock::now() - last_success_->second < cache_expiration;
    if (cached) {
      // Reuse counts as a success and clears an earlier failure, but fetch_time keeps the time of
      // the real fetch.
      info_.last_fetch_status = FetchStatus::kSuccess;
      info_.last_fetch_failure_reason = FetchFailureReason::kInvalid;
      info_.last_failure_message.clear();
    }
  }
  const std::string name = SourceName(source);
  if (cached) {
    Log::Info(std::string(kPrefix) + "recent fetch from " + name + " reused");
    done.SetResult();
    return;
  }
  if (source.scheme == SourceUrl::Scheme::kNone) {
    FailFetch(done, FetchFailureReason::kError, name, "no source configured");
    return;
  }
  if (!reachable) {
    FailFetch(done, FetchFailureReason::kError, name, "network not reachable");
    return;
  }
  // Without throttling the end time is the epoch, which lies in the past and lets the fetch
  // through.
  if (!settings.developer_mode && std::chrono::system_clock::now() < throttled_until) {
    FailFetch(done, FetchFailureReason::kThrottled, name,
              "throttled until " + FormatDateTime(throttled_until));
    return;
  }

  // The callback owns copies of the name, generation and task source because in a browser it can
  // run after this method has returned.
  reader_.ReadAsync(source, ReadLimits{settings.fetch_timeout, kMaxDocumentBytes},
                    [this, done, generation, name](ReadResult read) mutable {
                      FinishFetch(done, generation, name, std::move(read));
                    });
}

void RemoteConfigService::FinishFetch(TaskSource<void>& done, std::uint64_t generation,
                                      const std::string& name, ReadResult read) {
  std::map<std::string, std::string> entries;
  std::string error;
  switch (read.kind) {
    case ReadResult::Kind::kAborted:
      Log::Info(std::string(kPrefix) + "fetch from " + name + " canceled");
      CancelFetch(done);
      return;
    case ReadResult::Kind::kThrottled: {
      // An answer at 14:00:00 with a wait of 120 s throttles until 14:02:00. The wall clock is
      // used because this time is also shown as a date.
      const auto until = std::chrono::system_clock::now() + read.retry_after;
      {
        std::lock_guard lock(mutex_);
        // A source changed meanwhile does not inherit the old one's throttling.
        if (generation == source_generation_) info_.throttled_end_time = until;
      }
      FailFetch(done, FetchFailureReason::kThrottled, name,
                "throttled until " + FormatDateTime(until));
      return;
    }
    case ReadResult::Kind::kFailed:
      FailFetch(done, FetchFailureReason::kError, name, read.error);
      return;
    case ReadResult::Kind::kOk:
      if (!ParseConfigDocument(read.body, &entries, &error)) {
        FailFetch(done, FetchFailureReason::kError, name, "unreadable document: " + error);
        return;
      }
      break;
  }

  // Counted now because the move below takes the entries out of the map.
  const std::size_t count = entries.size();
  {
    std::lock_guard lock(mutex_);
    // The whole map is replaced, so a key the source has dropped disappears from it. Reads keep
    // using active_ until Activate() is called.
    fetched_ = std::move(entries);
    has_fetched_ = true;
    info_.last_fetch_status = FetchStatus::kSuccess;
    info_.last_fetch_failure_reason = FetchFailureReason::kInvalid;
    info_.last_failure_message.clear();
    info_.fetch_time = std::chrono::system_clock::now();
    last_success_.emplace(generation, std::chrono::steady_clock::now());
  }
  Log::Info(std::string(kPrefix) + "fetched " + std::to_string(count) + " entries from " + name);
  done.SetResult();
}

// Leaves fetched_, fetch_time and last_success_ alone, so an earlier success can still answer a
// later fetch from the cache. The log and the task carry the same line.
void RemoteConfigService::FailFetch(TaskSource<void>& done, FetchFailureReason reason,
                                    const std::string& source, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    info_.last_fetch_status = FetchStatus::kFailure;
    info_.last_fetch_failure_reason = reason;
    info_.last_failure_message = message;
  }
  const std::string line = "fetch from " + source + " failed: " + message;
  Log::Error(std::string(kPrefix) + line);
  done.SetError(line);
}

// Reached both by a job whose turn came after shutdown began and by a read that was aborted.
// FetchFailureReason has no value for a cancellation, so kError stands in and the message tells
// them apart.
void RemoteConfigService::CancelFetch(TaskSource<void>& done) {
  {
    std::lock_guard lock(mutex_);
    info_.last_fetch_status = FetchStatus::kFailure;
    info_.last_fetch_failure_reason = FetchFailureReason::kError;
    info_.last_failure_message = "canceled: the service shut down";
  }
  done.SetCanceled();
}

FetchInfo RemoteConfigService::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

bool RemoteConfigService::Activate() {
  std::lock_guard lock(mutex_);
  if (!has_fetched_ || fetched_ == active_) return false;
  // Copied, not moved: an emptied fetched_ would differ from active_, and the next call would wipe
  // the active values. As it is, a second call without a new fetch returns false.
  active_ = fetched_;
  return true;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
  return GetValue(key).text;
}

// Presence decides, not content: an active entry with an empty text still hides the default. The
// text is copied out, so the result stays valid after the lock is released.
ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::kRemote};
  if (auto it = defaults_.find(key); it != defaults_.end()) {
    return {it->second, ValueSource::kDefault};
  }
  return {};
}

// Each job must be called exactly once, with true or false, or its task would stay unsettled.
void RemoteConfigService::Post(Job job) {
  bool run_now_canceled = false;
  {
    std::lock_guard lock(mutex_);
    // Tested under the same lock as the push. The worker leaves only when it sees stopping_ with
    // an empty queue, so a job accepted here still gets its turn.
    if (stopping_) {
      run_now_canceled = true;
    } else {
      jobs_.push_back(std::move(job));
      // Counted while the lock is held, before the worker can take the job, so the matching
      // EndBackgroundWork() cannot come first.
      MainThread().BeginBackgroundWork();
    }
  }
  if (run_now_canceled) {
    // Runs on the calling thread and outside the lock, since CancelFetch() locks mutex_ itself.
    job(false);
    return;
  }
#ifdef __EMSCRIPTEN__
  // One call is scheduled per job, but the first to run drains the queue; the later ones then find
  // it empty and return.
  emscripten_async_call(
      [](void* self) { static_cast<RemoteConfigService*>(self)->RunJobsInBrowser(); }, this, 0);
#else
  jobs_cv_.notify_one();
#endif
}

void RemoteConfigService::RunJobsInBrowser() {
  for (;;) {
    Job job;
    bool run;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      run = !stopping_;
    }
    job(run);
    MainThread().EndBackgroundWork();
  }
}

void RemoteConfigService::WorkerLoop() {
  for (;;) {
    Job job;
    bool run;
    {
      std::unique_lock lock(mutex_);
      // The condition covers spurious wake-ups and a notification sent before the worker began to
      // wait.
      jobs_cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means stopping_ is set. While jobs remain the loop goes on, handing
      // them run == false so that they cancel.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Sampled as the job is taken. A job that got true just before shutdown is ended through the
      // reader's abort instead.
      run = !stopping_;
    }
    job(run);
    MainThread().EndBackgroundWork();
  }
}

}  // namespace mg
