#pragma once

// The one seedable generator behind every random range of the game.

#include <cstdint>
#include <random>

namespace mg {

class Random {
 public:
  // Starts the run's sequence; integer ranges come from the standard library's
  // distribution, so seeded runs replay as they always have on this build.
  static void Seed(uint64_t seed);
  // Starts a sequence that every build maps to the same values, whatever its
  // standard library (desktop and browser alike): boards meant to be shared.
  // It lasts until the next Seed.
  static void SeedPortable(uint64_t seed);
  static bool Portable();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; either end may come out.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  // std::mt19937_64: its output for a seed is the same under every standard library.
  static std::mt19937_64& Generator();
};

}  // namespace mg
