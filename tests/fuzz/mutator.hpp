#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A deterministic mutation engine for text inputs: the same seed gives the
// same inputs on every machine, so a failure names its seed and iteration.
// Byte-level changes (flips, interesting bytes, cuts, copies) mixed with
// JSON-shaped ones (tokens, numbers at type limits, deep nesting, splices of
// other corpus entries), so mutants both break the syntax and reach the
// checks behind a successful parse.
class Mutator {
 public:
  static constexpr size_t kMaxInput = size_t{1} << 20;
  explicit Mutator(uint64_t seed) : rng_(seed) {}
  std::string Mutate(const std::string& input, const std::vector<std::string>& corpus);
  // Only numbers swapped, so well-formed JSON stays well-formed.
  std::string MutateValues(const std::string& input);

 private:
  size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  void OneChange(std::string& s, const std::vector<std::string>& corpus);
  void ReplaceNumber(std::string& s);
  std::mt19937_64 rng_;
};
