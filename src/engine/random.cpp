#include "engine/random.hpp"

namespace {
std::mt19937_64& Engine() {
  // Unseeded runs differ from each other, as players expect.
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

// Uniform in [0, bound) without modulo bias (rejects the short last bucket).
uint64_t Below(uint64_t bound) {
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x;
  do {
    x = Engine()();
  } while (x >= limit);
  return x % bound;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;  // exact in a float
  const uint64_t bits = Engine()() >> 40;                // 24 bits: 0 … kSteps
  return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  // Rounding can overshoot by one ulp at the top end; keep the promise.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  return v > min ? min : (v < max ? max : v);
}

std::mt19937_64& Random::Generator() { return Engine(); }
