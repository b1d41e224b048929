#pragma once

// The simulated ad networks, one row each: what the simulator, the behaviour
// file and the test ads need to know of a network. A new simulated network is
// a value here, its row, its member in AdsBehaviour and its SDK's ad classes.

#include <cstdint>
#include <span>

namespace mg::ad_sdk {

enum class Network { AdMob, Audience };
inline constexpr int kNetworkCount = 2;

struct NetworkFacts {
  Network network;
  const char* name;                // in log lines and on its test ads
  const char* behaviourKey;        // its member in the behaviour file
  const char* bannerObject;        // the names of its shown ads, for scripts
  const char* interstitialObject;
  uint32_t accent;                 // the colour of its test ads
  // Failure texts, worded as the network words them.
  const char* noFill;
  const char* networkError;        // followed by " (simulated failure N)"
  const char* invalidId;
};

const NetworkFacts& FactsOf(Network network);
std::span<const NetworkFacts> AllNetworks();

}  // namespace mg::ad_sdk
