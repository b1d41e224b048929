// Portable ranges: the values every build must draw for a seed, whatever its
// standard library, and the range rules at their ends.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "platform/core/Random.h"

namespace mg {
namespace {

TEST(RandomPortable, TheGeneratorIsTheStandardsMersenneTwister) {
  // The standard fixes this value for every library.
  std::mt19937_64 g;
  g.discard(9999);
  EXPECT_EQ(g(), 9981545732273789042ull);
}

TEST(RandomPortable, IntegerRangesGiveTheSameFirstValuesOnEveryBuild) {
  // Drawn by a desktop (libstdc++) and a browser (libc++) build alike.
  struct Case {
    int min, max;
    std::vector<int> first;
  };
  const Case cases[] = {
      {0, 10, {7, 2, 8, 4, 3, 4, 5, 7}},
      {-5, 5, {2, -3, 3, -1, -2, -1, 0, 2}},
      {100, 103, {101, 100, 102, 101, 102, 102, 101, 101}},
      {0, 1000000, {388667, 192742, 762668, 171424, 740963, 884054, 674145, 542627}},
      {INT_MIN, INT_MAX,
       {1874259884, 1737737089, -1007753880, 1022499326, -560388705, 657818391, -634987213,
        -1859285101}},
  };
  for (const Case& c : cases) {
    Random::SeedPortable(20270301);
    std::vector<int> got;
    for (size_t i = 0; i < c.first.size(); ++i) got.push_back(Random::Range(c.min, c.max));
    EXPECT_EQ(got, c.first) << "[" << c.min << ", " << c.max << ")";
  }
}

TEST(RandomPortable, FloatRangesGiveTheSameFirstValuesOnEveryBuild) {
  Random::SeedPortable(20270301);
  const float first[] = {1.33679199f, -1.35822511f, 1.72833872f,
                         -1.22466123f, -0.721905828f, 0.768957615f};
  for (float want : first) EXPECT_EQ(Random::Range(-2.f, 3.f), want);
}

TEST(RandomPortable, IntegerRangesKeepTheirEnds) {
  Random::SeedPortable(5);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  struct Case {
    int min, max;
  };
  for (Case c : {Case{3, 6}, Case{-2, 1}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 500; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      sawMin |= v == c.min;
      sawTop |= v == c.max - 1;
    }
    EXPECT_TRUE(sawMin && sawTop) << "[" << c.min << ", " << c.max << ")";
  }
}

TEST(RandomPortable, FloatRangesCanYieldEitherEndAndNeverPassThem) {
  // The draw after these discards comes out as 0 (seed 13) or as 1 (seed 1) in [0, 1].
  struct Case {
    uint64_t seed;
    unsigned long long discard;
    bool top;
  };
  for (Case c : {Case{13, 66022, false}, Case{1, 517518, true}}) {
    for (auto [lo, hi] : {std::pair{0.3f, 0.9f}, std::pair{-5.5f, 0.15f}, std::pair{2.f, 2.f}}) {
      Random::SeedPortable(c.seed);
      Random::Generator().discard(c.discard);
      EXPECT_EQ(Random::Range(lo, hi), c.top ? hi : lo) << lo << ", " << hi << " seed " << c.seed;
    }
  }
}

TEST(RandomPortable, PlainSeedGoesBackToTheStandardDistribution) {
  // Seeded runs and the kept dumps rely on the standard library's mapping outside
  // the shared boards.
  Random::SeedPortable(9);
  ASSERT_TRUE(Random::Portable());
  Random::Seed(9);
  EXPECT_FALSE(Random::Portable());
  std::mt19937_64 same(9);
  std::uniform_int_distribution<int> dist(0, 9);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), dist(same));
}

}  // namespace
}  // namespace mg
