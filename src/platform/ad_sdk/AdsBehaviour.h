#pragma once

// The simulated networks' behaviour, read from a JSON file given on the command line.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ad_sdk/SimulatedNetworks.h"

namespace mg::ad_sdk {

// How the simulated networks answer loads of one kind of ad.
struct LoadBehaviour {
  bool fill = true;
  double delay = 0.5;  // seconds of game time until the loaded or failed event
  int fail_first = 0;  // loads that fail before the first one can succeed
};

struct NetworkBehaviour {
  LoadBehaviour banner{true, 0.5, 0};
  LoadBehaviour interstitial{true, 1.0, 0};
};

// The behaviour file of the automation interface (`--ads FILE`):
// {"admob": {"banner": {...}, "interstitial": {...}}, "audience": {...}}.
struct AdsBehaviour {
  NetworkBehaviour admob;
  NetworkBehaviour audience;

  NetworkBehaviour& of(Network network) {
    return network == Network::AdMob ? admob : audience;
  }
  const NetworkBehaviour& of(Network network) const {
    return const_cast<AdsBehaviour&>(*this).of(network);
  }
};

// Members left out keep the defaults above. Unknown members, wrong types, a
// negative or non-finite delay or a negative fail_first are refused, so that a
// typing mistake never silently runs with defaults. On failure returns false
// with the reason in `error` (naming the member) and leaves `out` alone.
bool ParseAdsBehaviour(std::string_view text, AdsBehaviour* out, std::string* error);
bool LoadAdsBehaviourFile(const std::filesystem::path& file, AdsBehaviour* out, std::string* error);

}  // namespace mg::ad_sdk
