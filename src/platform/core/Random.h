#pragma once

// The one seedable generator behind every random range of the game.

#include <cstdint>
#include <random>

namespace mg {

// One seedable generator behind every random range of the game.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; either end may come out.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static std::mt19937_64& Generator();
};

}  // namespace mg
