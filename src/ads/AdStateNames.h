#pragma once

#include <array>

namespace mg {

// Both network adapters declare banner and interstitial states with the same
// values; their names for the scene dump come from one table.
template <class State>
const char* BannerStateName(State state) {
  static constexpr std::array<const char*, 5> kNames{"Loaded", "LoadFailed", "Loading",
                                                      "Clicked", "None"};
  auto i = static_cast<unsigned>(state);
  return i < kNames.size() ? kNames[i] : "?";
}

template <class State>
const char* InterstitialStateName(State state) {
  static constexpr std::array<const char*, 7> kNames{"Loaded", "LoadFailed", "Loading", "Clicked",
                                                      "Opended", "Closed", "None"};
  auto i = static_cast<unsigned>(state);
  return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace mg
