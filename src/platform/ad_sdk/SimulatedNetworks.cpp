#include "platform/ad_sdk/SimulatedNetworks.h"

#include <array>

namespace mg::ad_sdk {
namespace {

constexpr std::array<NetworkFacts, kNetworkCount> kNetworks{{
    {Network::AdMob, "AdMob", "admob", "AdMobBanner", "AdMobInterstitial", 0x1E8E3E, "No fill.",
     "Network error", "Invalid ad unit id."},
    {Network::Audience, "Audience Network", "audience", "AudienceBanner", "AudienceInterstitial",
     0x1877F2, "No fill", "Network Error", "Invalid placement id"},
}};

}  // namespace

const NetworkFacts& FactsOf(Network network) { return kNetworks[size_t(network)]; }

std::span<const NetworkFacts> AllNetworks() { return kNetworks; }

}  // namespace mg::ad_sdk
