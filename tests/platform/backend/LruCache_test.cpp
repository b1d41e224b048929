/*
 * Checks which entries a cache with a cost budget and an entry limit lets go, and in what order.
 * Both Insert and Find count as use, and Find also renews an entry's stamp, so the lookups in
 * these tests affect what goes next.
 */
#include "platform/backend/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <string>

namespace mg::backend {
namespace {

TEST(LruCache, ForgetsLeastRecentlyUsedEntriesPastTheBudget) {
  LruCache<int, std::string> cache(10, 100);
  cache.Insert(1, "one", 4);
  cache.Insert(2, "two", 4);
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is now more recent than 2
  cache.Insert(3, "three", 4);        // 12 > 10: the oldest (2) goes
  EXPECT_EQ(cache.Find(2), nullptr);
  ASSERT_NE(cache.Find(1), nullptr);
  EXPECT_EQ(*cache.Find(3), "three");
  EXPECT_EQ(cache.cost(), 8u);
}

TEST(LruCache, KeepsTheNewEntryEvenWhenItAloneIsOverBudget) {
  LruCache<int, int> cache(10, 100);
  cache.Insert(1, 1, 5);
  // Costs 50 against a budget of 10: the older entry goes, but the new one stays.
  cache.Insert(2, 2, 50);
  EXPECT_EQ(cache.Find(1), nullptr);
  ASSERT_NE(cache.Find(2), nullptr);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(LruCache, LimitsTheNumberOfEntriesAndReplacesDuplicates) {
  LruCache<int, int> cache(1000, 3);
  for (int i = 0; i < 10; ++i) cache.Insert(i, i, 1);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Find(6), nullptr);
  // Key 9 is replaced, not added. The total is 1 + 1 + 7 = 9 for keys 7, 8 and 9.
  cache.Insert(9, 90, 7);
  EXPECT_EQ(*cache.Find(9), 90);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.cost(), 9u);
}

TEST(LruCache, ForgetsWhatNoFrameUsedSinceAStampAndShrinksToANewBudget) {
  LruCache<int, int> cache(100, 100);
  cache.SetStamp(1);
  for (int i = 0; i < 4; ++i) cache.Insert(i, i, 10);
  cache.SetStamp(2);
  ASSERT_NE(cache.Find(2), nullptr);  // used again in frame 2
  cache.Insert(7, 7, 10);
  // Keys 0, 1 and 3 still carry stamp 1 and go.
  cache.EraseOlderThan(2);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_NE(cache.Find(2), nullptr);
  EXPECT_NE(cache.Find(7), nullptr);
  EXPECT_EQ(cache.cost(), 20u);
  // The checks above looked up 7 last, which leaves 2 as the oldest.
  cache.SetBudget(10);  // the least recently used goes
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Find(7), nullptr);
}

}  // namespace
}  // namespace mg::backend
