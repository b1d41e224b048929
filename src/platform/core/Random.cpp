#include "platform/core/Random.h"

#include <algorithm>

namespace mg {
namespace {

bool portable = false;

// Rejection-sampled modulo over the raw 64-bit draws: draws below 2^64 mod span
// would make the low values likelier, so they are drawn again.
int PortableRange(int minInclusive, int maxExclusive) {
  const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  const uint64_t biased = (0 - span) % span;
  uint64_t draw;
  do draw = Random::Generator()();
  while (draw < biased);
  return int(int64_t(minInclusive) + int64_t(draw % span));
}

}  // namespace

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

void Random::Seed(uint64_t seed) {
  Generator().seed(seed);
  portable = false;
}

void Random::SeedPortable(uint64_t seed) {
  Generator().seed(seed);
  portable = true;
}

bool Random::Portable() { return portable; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  if (portable) return PortableRange(minInclusive, maxExclusive);
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out. Plain
  // arithmetic on the raw draw: the same on every build, in either mode.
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
