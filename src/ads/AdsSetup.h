#pragma once

// Applies the command line to the ads: the simulated networks' behaviour file and the remote
// configuration source.

#include <string>

namespace mg {

// Applies the command line to the ads subsystem: the behaviour file of the
// running engine's simulated ad networks (empty: defaults) and the remote
// configuration source (empty: none). Returns false with a message when a
// value cannot be used.
bool ConfigureAds(const std::string& adsFile, const std::string& remoteConfigUrl,
                  std::string* error);

}  // namespace mg
