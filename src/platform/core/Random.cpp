#include "platform/core/Random.h"

#include <algorithm>

namespace mg {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  uint64_t bits = Generator()() >> 40;
  return float(double(bits) / double((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float v = minInclusive + (maxInclusive - minInclusive) * Value();
  // Rounding of the sum can step one float past an end.
  return minInclusive <= maxInclusive ? std::clamp(v, minInclusive, maxInclusive)
                                      : std::clamp(v, maxInclusive, minInclusive);
}

}  // namespace mg
