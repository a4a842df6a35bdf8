/*
 * Checks the seeded random generator through its static calls: equal seeds give equal sequences,
 * integer ranges leave out the top bound, and float ranges may reach both ends. The generator's
 * state is shared, so each test seeds it before drawing and does not depend on what an earlier
 * test drew.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/random.hpp"

namespace {
std::vector<int> Draw(uint64_t seed, int n) {
  Random::Seed(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
  return out;
}
}  // namespace

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  auto a = Draw(7, 50);
  EXPECT_EQ(a, Draw(7, 50));
  EXPECT_NE(a, Draw(8, 50));
  // Pinned so recorded runs (--seed) replay identically across builds.
  Random::Seed(1);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
  EXPECT_EQ(first, (std::vector<int>{28, 62, 30, 46, 84}));
}

TEST(RandomTest, IntegerRangeExcludesTheTopAndCoversEveryValue) {
  Random::Seed(3);
  std::map<int, int> counts;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) counts[Random::Range(3, 6)]++;
  // A stray 6 would add a fourth key and fail here.
  ASSERT_EQ(counts.size(), 3u);
  for (int v = 3; v < 6; ++v) {
    // 60000 / 3 is 20000 draws per value, so each count must lie strictly between 19000 and 21000.
    EXPECT_GT(counts[v], draws / 3 * 0.95) << v;
    EXPECT_LT(counts[v], draws / 3 * 1.05) << v;
  }
}

TEST(RandomTest, DegenerateAndExtremeIntegerRanges) {
  Random::Seed(5);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A top below the bottom gives the bottom back, just as an empty range does.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-4, -3), -4);
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    int w = Random::Range(-2, 2);
    EXPECT_GE(w, -2);
    EXPECT_LT(w, 2);
  }
}

TEST(RandomTest, FloatsStayInsideTheirInclusiveRange) {
  Random::Seed(11);
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = Random::Range(-2.5f, 7.f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}
