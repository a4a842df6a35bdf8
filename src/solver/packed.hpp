#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>

#include "rules/rules.hpp"

// A stick packed into one word for the solver's inner loops: hop i (bottom
// first) in bits 5i..5i+4 as (colour + 1) | hidden << 4, so an empty slot is 0.
// The move below follows the rules core exactly; tests hold the two together.
namespace solver::packed {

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
// Found without a loop: field i against field i + 1, hidden bit included,
// marks where the run from the top must stop.
inline int TopRun(Word w, int len) {
  if (len == 0 || (Field(w, len - 1) & kHiddenBit)) return 0;
  const Word pairs = LowFields(~Word{0}, len - 1) / kField;  // 1 at fields 0..len-2
  const Word d = w ^ (w >> kBits);
  const Word breaks = (d | d >> 1 | d >> 2 | d >> 3 | d >> 4) & pairs;
  return breaks == 0 ? len : len - 1 - (std::bit_width(breaks) - 1) / kBits;
}

// `capacity` hops of one real colour (hidden or not).
inline bool Finished(Word w, int len, int capacity) {
  if (len != capacity || len == 0) return false;
  const Word ones = LowFields(~Word{0}, capacity) / kField;  // 1 in every field
  return (w & ones * kColorMask) == (w & kColorMask) * ones;
}

// Set bits of a word whose bits sit only at field starts (bit 5i). A sum by
// one multiply: the top field collects every field's bit and no field
// carries over. Cheaper than std::popcount on targets without the instruction.
inline int FieldCount(Word bits) {
  constexpr Word kOnes = 0x0842108421084210ull >> 4;  // 1 at every field start, 12 fields
  return static_cast<int>(((bits * kOnes) >> (kBits * 11)) & kField);
}

// Moves that stick still needs however the rest goes: every block above the
// bottom run (hops of the bottom's colour, hidden or not) must leave once. A
// block is a run of one colour whose hops, but the top one, are visible.
inline int BlocksAbove(Word w, int len) {
  if (len < 2) return 0;
  const Word ones = LowFields(~Word{0}, len) / kField;
  const Word colors = w & ones * kColorMask;
  const Word d = colors ^ (colors >> kBits);  // field i: colour i against colour i + 1
  const Word pairs = LowFields(ones, len - 1);
  const Word changes = (d | d >> 1 | d >> 2 | d >> 3) & pairs;
  if (changes == 0) return 0;
  const Word hidden = (w >> 4) & pairs;
  // From the first change upwards, a change of colour or a hidden hop starts a block.
  const Word above = (changes | hidden) & ~((changes & -changes) - 1);
  return FieldCount(above);
}

// What move generation asks of a stick, kept beside its word.
struct StickInfo {
  int len = 0;
  int run = 0;     // TopRun
  int color = -1;  // real colour of the top hop, -1 when empty
  bool finished = false;
};

inline StickInfo Describe(Word w, int capacity) {
  StickInfo i;
  i.len = Length(w);
  if (i.len == 0) return i;
  i.run = TopRun(w, i.len);
  i.color = static_cast<int>(Field(w, i.len - 1) & kColorMask) - 1;
  i.finished = Finished(w, i.len, capacity);
  return i;
}

// Carries the top `count` hops of a (la hops) onto b (lb hops) and reveals
// the new top of a; the caller has checked the move is legal.
inline void Carry(Word a, int la, int count, Word b, int lb, Word& outA, Word& outB) {
  const int keep = la - count;
  outA = LowFields(a, keep);
  if (keep > 0) outA &= ~(kHiddenBit << (kBits * (keep - 1)));
  outB = b | (a >> (kBits * keep)) << (kBits * lb);
}

// The rules' move from stick a onto stick b: the hops moved (0 when the move
// is not legal) and both sticks afterwards, the new top of a revealed.
inline int Move(Word a, Word b, int capacity, Word& outA, Word& outB) {
  const StickInfo from = Describe(a, capacity), to = Describe(b, capacity);
  if (from.run == 0 || from.finished || to.len >= capacity) return 0;
  if (to.len > 0 && to.color != from.color) return 0;
  const int count = std::min(from.run, capacity - to.len);
  Carry(a, from.len, count, b, to.len, outA, outB);
  return count;
}

}  // namespace solver::packed
