#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace solver::detail {

// An open-addressing hash table cut into 256 shards by the hash's top bits.
// Each shard doubles on its own, so one insert never rehashes more than a
// 256th of the table: a search run in 2 ms slices never stalls on a growth.
// Entry holds `std::uint64_t hash`; hash 0 marks a free slot.
template <typename Entry>
class Shards {
 public:
  // The first entry with this hash that `same` accepts, or nullptr.
  template <typename Same>
  const Entry* Find(std::uint64_t hash, Same same) const {
    hash = Nonzero(hash);
    const Shard& s = shards_[hash >> 56];
    if (s.slots.empty()) return nullptr;
    for (size_t i = hash & s.mask;; i = (i + 1) & s.mask) {
      const Entry& e = s.slots[i];
      if (e.hash == 0) return nullptr;
      if (e.hash == hash && same(e)) return &e;
    }
  }

  // Starts loading the slot a lookup of this hash reads first, so that
  // several lookups can wait on memory at once.
  void Prefetch(std::uint64_t hash) const {
    hash = Nonzero(hash);
    const Shard& s = shards_[hash >> 56];
    if (!s.slots.empty()) __builtin_prefetch(s.slots.data() + (hash & s.mask));
  }

  // Adds an entry the caller has checked is not there yet.
  void Add(Entry e) {
    e.hash = Nonzero(e.hash);
    Shard& s = shards_[e.hash >> 56];
    if ((s.count + 1) * 2 > s.slots.size()) Grow(s);
    Place(s, e);
    ++s.count;
  }

  // Bytes the slots take.
  size_t Bytes() const {
    size_t n = sizeof shards_;
    for (const Shard& s : shards_) n += s.slots.capacity() * sizeof(Entry);
    return n;
  }

  size_t Size() const {
    size_t n = 0;
    for (const Shard& s : shards_) n += s.count;
    return n;
  }

 private:
  struct Shard {
    std::vector<Entry> slots;
    size_t mask = 0;
    size_t count = 0;
  };

  static std::uint64_t Nonzero(std::uint64_t h) { return h == 0 ? 1 : h; }

  static void Place(Shard& s, const Entry& e) {
    size_t i = e.hash & s.mask;
    while (s.slots[i].hash != 0) i = (i + 1) & s.mask;
    s.slots[i] = e;
  }

  static void Grow(Shard& s) {
    std::vector<Entry> old(std::max<size_t>(16, s.slots.size() * 2));
    old.swap(s.slots);
    s.mask = s.slots.size() - 1;
    for (const Entry& e : old)
      if (e.hash != 0) Place(s, e);
  }

  std::array<Shard, 256> shards_{};
};

// A growing array kept in fixed chunks: appending never moves what is
// stored, so it never copies the whole array at once. Each element is a
// group of `per` adjacent values (a node's key, say).
template <typename T>
class Chunked {
 public:
  explicit Chunked(size_t per = 1) : per_(per) {}

  T* Append() {
    if (used_ == kChunk || chunks_.empty()) {
      chunks_.push_back(std::make_unique<T[]>(kChunk * per_));
      used_ = 0;
    }
    T* at = chunks_.back().get() + used_ * per_;
    ++used_;
    ++size_;
    return at;
  }

  // Element group i, as Append handed it out.
  T* At(size_t i) { return chunks_[i / kChunk].get() + (i % kChunk) * per_; }
  const T* At(size_t i) const { return chunks_[i / kChunk].get() + (i % kChunk) * per_; }
  size_t Size() const { return size_; }
  // Bytes the chunks take: the groups rounded up to whole chunks.
  size_t Bytes() const { return chunks_.size() * kChunk * per_ * sizeof(T); }

 private:
  static constexpr size_t kChunk = 1024;
  size_t per_;
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t used_ = 0;
  size_t size_ = 0;
};

}  // namespace solver::detail
