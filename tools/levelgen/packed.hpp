#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>

#include "board/rules.hpp"

// A stick packed into one word for the solver's inner loops: hop i (bottom
// first) in bits 5i..5i+4 as (colour + 1) | hidden << 4, so an empty slot is 0.
// The move below follows the rules core exactly; tests hold the two together.
namespace levelgen::packed {

using Word = std::uint64_t;
constexpr int kBits = 5;
constexpr Word kField = 31;
constexpr Word kColorMask = 15;
constexpr Word kHiddenBit = 16;

Word Pack(const RuleStack& s);
void Unpack(Word w, RuleStack& s);

inline int Length(Word w) { return (std::bit_width(w) + kBits - 1) / kBits; }
inline Word Field(Word w, int i) { return (w >> (kBits * i)) & kField; }
inline Word LowFields(Word w, int n) { return n <= 0 ? 0 : w & ((Word{1} << (kBits * n)) - 1); }

// Visible hops of the top's colour on top; 0 for an empty stick or a hidden top.
inline int TopRun(Word w, int len) {
  if (len == 0) return 0;
  const Word top = Field(w, len - 1);
  if (top & kHiddenBit) return 0;
  int run = 1;
  while (run < len && Field(w, len - 1 - run) == top) ++run;
  return run;
}

// `capacity` hops of one real colour (hidden or not).
inline bool Finished(Word w, int len, int capacity) {
  if (len != capacity || len == 0) return false;
  const Word ones = LowFields(~Word{0}, capacity) / kField;  // 1 in every field
  return (w & ones * kColorMask) == (w & kColorMask) * ones;
}

// The rules' move from stick a onto stick b: the hops moved (0 when the move
// is not legal) and both sticks afterwards, the new top of a revealed.
inline int Move(Word a, Word b, int capacity, Word& outA, Word& outB) {
  const int la = Length(a), lb = Length(b);
  if (la == 0 || lb >= capacity) return 0;
  const Word top = Field(a, la - 1);
  if (top & kHiddenBit) return 0;
  if (lb > 0 && (Field(b, lb - 1) & kColorMask) != (top & kColorMask)) return 0;
  if (Finished(a, la, capacity)) return 0;
  const int count = std::min(TopRun(a, la), capacity - lb);
  const int keep = la - count;
  outA = LowFields(a, keep);
  if (keep > 0) outA &= ~(kHiddenBit << (kBits * (keep - 1)));
  outB = b | (a >> (kBits * keep)) << (kBits * lb);
  return count;
}

}  // namespace levelgen::packed
