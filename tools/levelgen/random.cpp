/*
 * Advances a 64-bit counter by a fixed step and scrambles it. Below and Unit draw through Next, so
 * the order of calls decides the results; Derive uses no generator state.
 */
#include "levelgen/random.hpp"

namespace levelgen {

namespace {
std::uint64_t Finalize(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

std::uint64_t Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  return Finalize(state_);
}

int Rng::Below(int n) {
  const std::uint64_t bound = static_cast<std::uint64_t>(n);
  // For n = 10 the remainder is 5, leaving limit a multiple of 10, so x % bound favours no value.
  const std::uint64_t limit = ~0ull - (~0ull % bound);  // reject the uneven tail
  std::uint64_t x;
  do x = Next();
  while (x >= limit);
  return static_cast<int>(x % bound);
}

double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

std::uint64_t Rng::Derive(std::uint64_t seed, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  std::uint64_t z = Finalize(seed + 0x9E3779B97F4A7C15ull);
  z = Finalize(z ^ (a + 0x632BE59BD9B4E019ull));
  z = Finalize(z ^ (b + 0x8CB92BA72F3D8DD7ull));
  return Finalize(z ^ (c + 0xD6E8FEB86659FD93ull));
}

}  // namespace levelgen
