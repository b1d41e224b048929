#include "workout/DailyHistory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/settings/PlayerPrefs.h"

namespace mg::workout {
namespace {

using json = nlohmann::json;

bool ReadNames(const json& j, const char* member, std::vector<std::string>& into,
               std::string* why) {
  if (!j.contains(member)) return true;
  const json& list = j.at(member);
  if (!list.is_array()) {
    *why = std::string("'") + member + "' is not a list";
    return false;
  }
  for (const json& n : list) {
    if (!n.is_string()) {
      *why = std::string("'") + member + "' holds something other than game names";
      return false;
    }
    into.push_back(n.get<std::string>());
  }
  return true;
}

}  // namespace

bool DayRecord::Ended(const std::string& game) const {
  return std::find(ended.begin(), ended.end(), game) != ended.end();
}

int DayRecord::DoneCount() const {
  return int(std::count_if(workout.begin(), workout.end(),
                           [this](const std::string& g) { return Ended(g); }));
}

std::optional<DailyHistory> DailyHistory::Parse(const std::string& text, std::string* why) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    *why = "it is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("days") || !doc["days"].is_array()) {
    *why = "it has no list of days";
    return std::nullopt;
  }
  DailyHistory h;
  for (const json& d : doc["days"]) {
    if (!d.is_object() || !d.contains("date") || !d["date"].is_string()) {
      *why = "a day has no date";
      return std::nullopt;
    }
    const std::string date = d["date"].get<std::string>();
    std::optional<int> day = calendar::ParseDate(date);
    if (!day) {
      *why = calendar::DateProblem(date);
      return std::nullopt;
    }
    DayRecord r;
    if (!ReadNames(d, "workout", r.workout, why) || !ReadNames(d, "ended", r.ended, why))
      return std::nullopt;
    if (d.contains("won")) {
      if (!d["won"].is_number_integer() || d["won"].get<long long>() < 0 ||
          d["won"].get<long long>() > 1000000) {
        *why = "the levels won on " + date + " are not a count";
        return std::nullopt;
      }
      r.won = d["won"].get<int>();
    }
    h.days_[*day] = std::move(r);
  }
  while (h.days_.size() > kHistoryDays) h.days_.erase(h.days_.begin());
  return h;
}

std::string DailyHistory::ToText() const {
  json days = json::array();
  for (const auto& [day, r] : days_)
    days.push_back({{"date", calendar::FormatDate(day)},
                    {"workout", r.workout},
                    {"ended", r.ended},
                    {"won", r.won}});
  return json{{"days", days}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

DailyHistory DailyHistory::Load() {
  if (!PlayerPrefs::HasKey(kHistoryKey)) return {};
  const std::string text = PlayerPrefs::GetString(kHistoryKey, "");
  std::string why;
  if (std::optional<DailyHistory> h = Parse(text, &why)) return std::move(*h);
  // Kept, not lost: a later version or a person can still read it. An earlier one set aside
  // keeps its key.
  std::string aside = kHistoryAsideKey;
  for (int n = 2; PlayerPrefs::HasKey(aside); ++n)
    aside = std::string(kHistoryAsideKey) + "_" + std::to_string(n);
  // A history stored as a number reads as no text: that number is what is kept.
  const int asNumber = PlayerPrefs::GetInt(kHistoryKey, 0);
  if (text.empty() && asNumber == PlayerPrefs::GetInt(kHistoryKey, 1))
    PlayerPrefs::SetInt(aside, asNumber);
  else
    PlayerPrefs::SetString(aside, text);
  PlayerPrefs::DeleteKey(kHistoryKey);
  Log::Error(std::string("workout: the history in '") + kHistoryKey + "' cannot be read (" + why +
             "); it is kept under '" + aside + "' and a new one starts");
  return {};
}

void DailyHistory::Save() const { PlayerPrefs::SetString(kHistoryKey, ToText()); }

DayRecord& DailyHistory::Day(int day) {
  auto [it, added] = days_.try_emplace(day);
  if (added)
    while (days_.size() > kHistoryDays) {
      // The oldest goes; if that is the one just added, it is handed out and dropped next time.
      if (days_.begin() == it) break;
      days_.erase(days_.begin());
    }
  return it->second;
}

const DayRecord* DailyHistory::Find(int day) const {
  auto it = days_.find(day);
  return it == days_.end() ? nullptr : &it->second;
}

std::optional<int> DailyHistory::Newest() const {
  if (days_.empty()) return std::nullopt;
  return days_.rbegin()->first;
}

std::optional<int> DailyHistory::LastEnded(const std::string& game) const {
  for (auto it = days_.rbegin(); it != days_.rend(); ++it)
    if (it->second.Ended(game)) return it->first;
  return std::nullopt;
}

}  // namespace mg::workout
