#include "platform/ad_sdk/AdsBehaviour.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/core/FileIo.h"
#include "platform/core/JsonLimits.h"
#include "platform/core/SafeText.h"

namespace mg::ad_sdk {
namespace {

using nlohmann::json;

// The file holds a few numbers; anything bigger is not one of ours.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Thrown with the path of the offending member.
struct BadMember : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void OnlyKnownMembers(const json& object, const std::vector<std::string_view>& known,
                      const std::string& path) {
  if (!object.is_object()) throw BadMember(path + " must be an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool ok = false;
    for (auto k : known) ok = ok || it.key() == k;
    if (!ok) throw BadMember("unknown member " + (path.empty() ? "" : path + ".") + ShortenInput(it.key()));
  }
}

// Overwrites only the settings present, so `out` must already hold the defaults: an interstitial
// given just `fill` keeps its delay of 1.0.
void ReadLoad(const json& parent, const char* name, const std::string& path, LoadBehaviour* out) {
  if (!parent.contains(name)) return;
  const json& j = parent.at(name);
  const std::string here = path + "." + name;
  OnlyKnownMembers(j, {"fill", "delay", "fail_first"}, here);
  if (j.contains("fill")) {
    if (!j["fill"].is_boolean()) throw BadMember(here + ".fill must be true or false");
    out->fill = j["fill"].get<bool>();
  }
  if (j.contains("delay")) {
    const json& d = j["delay"];
    // The type test comes first because get<double>() on a non-number throws a JSON exception,
    // which the handler for BadMember would not catch. Whole numbers are accepted too.
    if (!d.is_number() || !std::isfinite(d.get<double>()) || d.get<double>() < 0)
      throw BadMember(here + ".delay must be a number of seconds >= 0");
    out->delay = d.get<double>();
  }
  if (j.contains("fail_first")) {
    const json& f = j["fail_first"];
    // Compared as long long, before narrowing to int, so a huge value is refused instead of
    // wrapping into range. A value written 2.0 is refused as well, since it parses as floating
    // point.
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 1'000'000)
      throw BadMember(here + ".fail_first must be a whole number from 0 to 1000000");
    out->fail_first = f.get<int>();
  }
}

void ReadNetwork(const json& root, const char* name, NetworkBehaviour* out) {
  if (!root.contains(name)) return;
  const json& j = root.at(name);
  OnlyKnownMembers(j, {"banner", "interstitial"}, name);
  ReadLoad(j, "banner", name, &out->banner);
  ReadLoad(j, "interstitial", name, &out->interstitial);
}

}  // namespace

bool ParseAdsBehaviour(std::string_view text, AdsBehaviour* out, std::string* error) {
  if (!JsonDepthWithin(text)) {
    *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    *error = "not valid JSON";
    return false;
  }
  AdsBehaviour parsed;
  try {
    if (!root.is_object()) throw BadMember("the document must be a JSON object");
    std::vector<std::string_view> networks;
    for (const NetworkFacts& n : AllNetworks()) networks.push_back(n.behaviourKey);
    OnlyKnownMembers(root, networks, "");
    for (const NetworkFacts& n : AllNetworks())
      ReadNetwork(root, n.behaviourKey, &parsed.of(n.network));
  } catch (const BadMember& e) {
    *error = e.what();
    return false;
  }
  *out = parsed;
  return true;
}

bool LoadAdsBehaviourFile(const std::filesystem::path& file, AdsBehaviour* out,
                          std::string* error) {
  FileText text = ReadRegularFile(file, kMaxFileBytes);
  if (text.status != FileText::Status::kOk) {
    *error = "cannot read " + file.string() + ": " +
             (text.status == FileText::Status::kMissing ? "no such file" : text.reason);
    return false;
  }
  // Kept apart from `error` so the file name can go in front, as in "FILE: admob.banner.delay must
  // be a number of seconds >= 0".
  std::string why;
  if (!ParseAdsBehaviour(text.text, out, &why)) {
    *error = file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace mg::ad_sdk
