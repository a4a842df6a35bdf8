#include "engine/lru_cache.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Counts live values so eviction is seen to destroy them.
struct Tracked {
  std::shared_ptr<int> live;
  explicit Tracked(std::shared_ptr<int> counter) : live(std::move(counter)) { ++*live; }
  Tracked(Tracked&& o) noexcept : live(std::move(o.live)) {}
  Tracked& operator=(Tracked&&) = delete;
  ~Tracked() {
    if (live) --*live;
  }
};

TEST(LruCache, EvictsTheLeastRecentlyUsedByCountAndCost) {
  auto live = std::make_shared<int>(0);
  LruCache<Tracked> cache(3, 100);
  cache.Put("a", Tracked(live), 10);
  cache.Put("b", Tracked(live), 10);
  cache.Put("c", Tracked(live), 10);
  ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
  cache.Put("d", Tracked(live), 10);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(*live, 3);

  cache.Put("big", Tracked(live), 85);  // over the cost bound: oldest go until it fits
  EXPECT_NE(cache.Find("big"), nullptr);
  EXPECT_LE(cache.Cost(), 100u);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(*live, 2);

  cache.Put("huge", Tracked(live), 500);  // alone over the bound, still kept
  EXPECT_NE(cache.Find("huge"), nullptr);
  EXPECT_EQ(cache.Size(), 1u);

  cache.Clear();
  EXPECT_EQ(*live, 0);
  EXPECT_EQ(cache.Cost(), 0u);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntryAndItsNewCost) {
  LruCache<int> cache(10, 1000);
  cache.Put("k", 1, 100);
  cache.Put("k", 2, 30);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Cost(), 30u);
  EXPECT_EQ(*cache.Find("k"), 2);
  cache.Erase("k");
  EXPECT_EQ(cache.Find("k"), nullptr);
  EXPECT_EQ(cache.Cost(), 0u);
}
}  // namespace
