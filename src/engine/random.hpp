#pragma once
#include <cstdint>
#include <random>

// One seedable generator for all game randomness (`--seed`). The mapping from
// raw bits to ranges is our own, so a seed gives the same sequence with any
// standard library. Main thread only.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, max], both ends reachable; min == max gives min.
  static float Range(float min, float max);
  // Uniform float in [0, 1], both ends reachable.
  static float Value();
  // The raw generator, for code that needs std:: distributions or shuffles.
  static std::mt19937_64& Generator();
};
