#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

#include "levelgen/random.hpp"
#include "solver/shards.hpp"

namespace {

using solver::detail::Chunked;
using solver::detail::Shards;

struct Entry {
  std::uint64_t hash = 0;
  std::uint32_t value = 0;
};

// Through many growths of every shard, with hashes that share a shard, share
// a slot, repeat with another value, or are 0: each entry stays findable by
// its own hash and value, and nothing else is found.
TEST(Shards, FindsEveryEntryThroughGrowth) {
  levelgen::Rng rng(77);
  Shards<Entry> table;
  std::unordered_multimap<std::uint64_t, std::uint32_t> truth;
  for (std::uint32_t i = 0; i < 60'000; ++i) {
    std::uint64_t hash = (static_cast<std::uint64_t>(rng.Below(1 << 30)) << 34) ^ rng.Below(1 << 30);
    if (i % 7 == 0) hash &= 0xFF000000000000FFull;  // crowds a few slots of one shard
    if (i % 5000 == 0) hash = 0;
    if (i % 11 == 0 && !truth.empty()) hash = truth.begin()->first;  // the same hash again
    table.Add({hash, i});
    truth.emplace(hash, i);
  }
  EXPECT_EQ(table.Size(), truth.size());
  for (const auto& [hash, value] : truth) {
    const std::uint32_t v = value;
    const Entry* e = table.Find(hash, [v](const Entry& x) { return x.value == v; });
    ASSERT_NE(e, nullptr) << "value " << value;
    EXPECT_EQ(e->value, value);
  }
  EXPECT_EQ(table.Find(0x1234567812345678ull, [](const Entry&) { return true; }), nullptr);
  EXPECT_EQ(table.Find(truth.begin()->first, [](const Entry& x) { return x.value == 999'999; }), nullptr);
}

// Groups stay where they were handed out, across many chunks.
TEST(Chunked, KeepsEveryGroupInPlace) {
  Chunked<std::uint64_t> keys(3);
  std::vector<const std::uint64_t*> where;
  for (std::uint64_t i = 0; i < 10'000; ++i) {
    std::uint64_t* at = keys.Append();
    at[0] = i;
    at[1] = i * 2;
    at[2] = i * 3;
    where.push_back(at);
  }
  ASSERT_EQ(keys.Size(), 10'000u);
  for (std::uint64_t i = 0; i < 10'000; ++i) {
    ASSERT_EQ(keys.At(i), where[i]) << i;
    EXPECT_EQ(keys.At(i)[0] + keys.At(i)[1] + keys.At(i)[2], i * 6) << i;
  }
}

}  // namespace
