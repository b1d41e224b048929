#include "ads/AdsSetup.h"

namespace mg {

bool ConfigureAds(const std::string&, const std::string&, std::string*) { return true; }

}  // namespace mg
