#include "ads/FireBaseController.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/RunWideObject.h"
#include "platform/core/Fields.h"
#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SafeText.h"
#include "platform/settings/PlayerPrefs.h"
#include "shell/GameConsts.h"

namespace mg {
namespace {

// Null selects the default instance. The pointer is not owned, so a service set here must outlive
// its use or be reset to null first.
RemoteConfigService* serviceOverride = nullptr;

bool Online() {
  NetworkReachability r = Application::internetReachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Quoted and shortened for messages: a stored text can be long.
std::string Quote(std::string_view text) { return "\"" + ShortenInput(text, 40) + "\""; }

}  // namespace

// Takes a whole decimal number with optional outer whitespace and one sign: " -12 " gives -12. An
// empty text, a lone "+" or "1.5" throws invalid_argument, and "2147483648" throws out_of_range.
int ParseAdPriority(std::string_view text) {
  // The cast is needed because isspace is undefined for negative values, which bytes above 127
  // have where char is signed.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t begin = 0, end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  std::string_view s = text.substr(begin, end - begin);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw std::invalid_argument(Quote(text) + " is not an integer");
  int64_t value = 0;
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : INT32_MAX;
  bool overflow = false;
  for (char c : s) {
    if (c < '0' || c > '9') throw std::invalid_argument(Quote(text) + " is not an integer");
    // Once past the limit the value stops growing, so the 64-bit sum can't overflow. The scan
    // still goes on, so "99999999999x" is reported as not an integer rather than as out of range.
    if (!overflow) {
      value = value * 10 + (c - '0');
      overflow = value > limit;
    }
  }
  if (overflow) throw std::out_of_range(Quote(text) + " is outside the 32-bit integer range");
  return int(negative ? -value : value);
}

RemoteConfigService& FireBaseController::Service() {
  return serviceOverride ? *serviceOverride : RemoteConfigService::DefaultInstance();
}

void FireBaseController::UseService(RemoteConfigService* service) { serviceOverride = service; }

void FireBaseController::Awake() { KeepFirstInstance(instance, *this); }

void FireBaseController::initFireBaseRM() {
  Log::Info("torvex ---- start scripts Init firebase ");
  // Continuations come back on the main thread, where the engine and the
  // settings are used; a controller that is gone by then (end of the run)
  // gets nothing.
  Handle<FireBaseController> self(this);
  Service().CheckDependencies().ContinueWithOnMainThread(
      [self](const Task<DependencyStatus>& task) {
        FireBaseController* controller = self.get();
        if (!controller) return;
        // Result is read only once the task has completed; a canceled or failed check ends the
        // chain here and leaves the stored configuration as it was.
        if (!task.IsCompleted()) {
          Log::Error("torvex ----: Could not resolve all Firebase dependencies: " +
                     std::string(task.IsCanceled() ? "canceled" : task.Error()));
          return;
        }
        DependencyStatus status = task.Result();
        if (status == DependencyStatus::kAvailable) {
          Log::Info("torvex ---- start  run in init firebase remote config");
          controller->InitializeFirebase();
        } else {
          Log::Error("torvex ----: Could not resolve all Firebase dependencies: " +
                     std::string(ToString(status)));
        }
      });
}

void FireBaseController::InitializeFirebase() {
  try {
    std::map<std::string, std::string> defaults{
        {GameConsts::ADS_CONFIG, GameConsts::ADS_CONFIG_DEFAULT}};
    RemoteConfigService& service = Service();
    // The settings are read, changed and written back, so those other than developer_mode keep
    // their values.
    if (Application::isDebugBuild()) {
      ConfigSettings settings = service.Settings();
      settings.developer_mode = true;
      service.SetSettings(settings);
    }
    service.SetDefaults(std::move(defaults));
    // The service cannot see the platform's reachability itself.
    service.SetNetworkReachable(Online());
    // A handle is captured instead of this, so a controller destroyed while the fetch runs is
    // skipped.
    Handle<FireBaseController> self(this);
    service.Fetch(std::chrono::seconds(0)).ContinueWithOnMainThread([self](const Task<void>& task) {
      if (FireBaseController* controller = self.get()) controller->FetchComplete(task);
    });
  } catch (const std::exception& e) {
    Log::Error(std::string("torvex ----:") + e.what());
  }
}

void FireBaseController::FetchComplete(const Task<void>& fetchTask) {
  try {
    // The state of the task only picks the log line; whether the data is used depends on the
    // service's own fetch status below.
    if (fetchTask.IsCanceled()) {
      Log::Info("torvex --------:Fetch canceled.");
    } else if (fetchTask.IsFaulted()) {
      Log::Info("torvex --------:Fetch encountered an error.");
    } else if (fetchTask.IsCompleted()) {
      Log::Info("torvex --------:Fetch completed successfully!");
    }
    RemoteConfigService& service = Service();
    FetchInfo info = service.Info();
    if (info.last_fetch_status == FetchStatus::kSuccess) {
      // Activation has to come before SetParameterFromFireBase, which reads the value back through
      // the service.
      service.Activate();
      Log::Info("torvex --------:Remote data loaded and ready.");
      SetParameterFromFireBase();
    } else if (info.last_fetch_status == FetchStatus::kFailure &&
               info.last_fetch_failure_reason == FetchFailureReason::kThrottled) {
      Log::Info("torvex --------:Fetch throttled until " + FormatDateTime(info.throttled_end_time));
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("torvex ----:") + e.what());
  }
}

void FireBaseController::SetParameterFromFireBase() {
  try {
    RemoteConfigService& service = Service();
    std::string v = service.GetString(GameConsts::ADS_CONFIG);
    // Called for its effect, the returned text being dropped: a non-empty value lands in
    // PlayerPrefs, where getAdPriority looks for it.
    getDataAndSave2LocalString(v, GameConsts::ADS_CONFIG, GameConsts::ADS_CONFIG_DEFAULT);
    std::string again = service.GetString(GameConsts::ADS_CONFIG);
    // The text is the server's: a hostile one is far longer than a log line should be.
    Log::Info("torvex -------- ads config " + ShortenInput(again));
    if (again.empty()) Log::Info("torvex ----value of remote config is null or empty");
  } catch (const std::exception& e) {
    Log::Error(std::string("torvex ----:") + e.what());
  }
}

std::string FireBaseController::getDataAndSave2LocalString(const std::string& data,
                                                           const std::string& key,
                                                           const std::string& defalutValue) {
  try {
    // An empty value is not stored, so the configuration saved by an earlier run stays in force.
    if (data.empty()) return getStringValue(key, defalutValue);
    PlayerPrefs::SetString(key, data);
    return data;
  } catch (const std::exception& e) {
    Log::Error(std::string("torvex ----:") + e.what());
    return data;
  }
}

std::string FireBaseController::getStringValue(const std::string& key,
                                               const std::string& defaultValue) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, defaultValue) : defaultValue;
}

// Returns the member as text: "0" for both "0" and 0, and "[0]" for an array. A missing or null
// member, one nested too deep or an unreadable configuration gives an empty string, which
// ParseAdPriority rejects with invalid_argument.
std::string FireBaseController::getAdPriority(const std::string& key) {
  const std::string text = getStringValue(GameConsts::ADS_CONFIG, GameConsts::ADS_CONFIG_DEFAULT);
  // The stored text came from a server: a member nested without bound must fail alone rather
  // than overflow the stack when its value is turned into text, on this run and every later one.
  std::set<std::string> tooDeep;
  // Parsed on each call, so a newly stored configuration takes effect at the next query.
  nlohmann::json config = ParseJsonMembersLimited(text, &tooDeep);
  if (config.is_discarded() || !config.is_object()) {
    Log::Error("torvex ----getAdPriority " + key + ": the stored ADS_CONFIG is not a JSON object");
    return "";
  }
  // Only the requested key is checked, so another member that is nested too deep doesn't spoil
  // this one.
  if (tooDeep.count(key) != 0) {
    Log::Error("torvex ----getAdPriority " + key + ": the member is nested deeper than " +
               std::to_string(kMaxJsonDepth) + " levels");
    return "";
  }
  auto it = config.find(key);
  if (it == config.end()) return "";
  if (it->is_null()) {
    Log::Error("torvex ----getAdPriority " + key + ": the member is null");
    return "";
  }
  // dump would keep the quotes around a string, and ParseAdPriority would then refuse it.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

int FireBaseController::getBannerPriority() { return ParseAdPriority(getAdPriority("banner")); }

// The key for interstitials is "fullscreen".
int FireBaseController::getInterstitialPriority() {
  return ParseAdPriority(getAdPriority("fullscreen"));
}

int FireBaseController::getLostFocusPriority() {
  return ParseAdPriority(getAdPriority("lost_focus"));
}

void FireBaseController::Fields(FieldVisitor& v) { MG_DUMPED(v, instance, instance.get() == this); }

}  // namespace mg
