#pragma once
#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

// A small least-recently-used map bounded by entry count and by a total cost
// (bytes of texture memory, say). Values are owned: evicting one destroys it,
// so RAII values (unique_ptr with a deleter) free their resources on the spot.
// Values that cannot free themselves (an id in someone else's table) are
// handed to the `evicted` callback of Put before they go.
template <typename Value>
class LruCache {
 public:
  LruCache(size_t maxEntries, size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // Returns the value and marks it most recently used, or nullptr.
  Value* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Inserts (or replaces) and evicts the oldest entries over the bounds. The
  // newest entry always stays, even when it alone is over the cost bound.
  Value& Put(const std::string& key, Value value, size_t cost) {
    return Put(key, std::move(value), cost, [](Value&) {});
  }
  template <typename Evicted>
  Value& Put(const std::string& key, Value value, size_t cost, Evicted&& evicted) {
    Erase(key, evicted);
    order_.push_front(Entry{key, std::move(value), cost});
    index_[key] = order_.begin();
    cost_ += cost;
    Trim(evicted);
    return order_.front().value;
  }

  void Erase(const std::string& key) {
    Erase(key, [](Value&) {});
  }
  template <typename Evicted>
  void Erase(const std::string& key, Evicted&& evicted) {
    auto it = index_.find(key);
    if (it != index_.end()) Drop(it->second, evicted);
  }

  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }

  size_t Size() const { return order_.size(); }
  size_t Cost() const { return cost_; }
  size_t MaxCost() const { return maxCost_; }

 private:
  struct Entry {
    std::string key;
    Value value;
    size_t cost;
  };

  using Order = std::list<Entry>;

  template <typename Evicted>
  void Drop(typename Order::iterator e, Evicted& evicted) {
    evicted(e->value);
    cost_ -= e->cost;
    index_.erase(e->key);
    order_.erase(e);
  }

  template <typename Evicted>
  void Trim(Evicted&& evicted) {
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) Drop(std::prev(order_.end()), evicted);
  }

  size_t maxEntries_;
  size_t maxCost_;
  size_t cost_ = 0;
  Order order_;
  std::unordered_map<std::string, typename Order::iterator> index_;
};
