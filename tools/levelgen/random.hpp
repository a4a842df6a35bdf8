#pragma once
#include <cstdint>
#include <vector>

namespace levelgen {

// A small generator with a fixed algorithm (SplitMix64), so a seed gives the
// same levels with every compiler and standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // Uniform in [0, n); n > 0.
  int Below(int n);
  // Uniform in [0, 1).
  double Unit();

  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[Below(i + 1)]);
  }

  // A well-mixed seed for one item of a stream (kind, number, attempt...).
  static std::uint64_t Derive(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0);

 private:
  std::uint64_t state_;
};

}  // namespace levelgen
