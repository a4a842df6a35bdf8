/*
 * Converts sticks between the rules' hop lists and packed words, both ways.
 */
#include "solver/packed.hpp"

namespace solver::packed {

Word Pack(const RuleStack& s) {
  Word w = 0;
  for (size_t i = 0; i < s.size(); ++i)
    w |= static_cast<Word>((s[i].color + 1) | (s[i].hidden ? kHiddenBit : 0)) << (kBits * i);
  return w;
}

void Unpack(Word w, RuleStack& s) {
  s.clear();
  // Colour 0 packs as 1, so a zero word means no hops remain.
  for (; w != 0; w >>= kBits) {
    const Word f = w & kField;
    s.push_back({static_cast<int>(f & kColorMask) - 1, (f & kHiddenBit) != 0});
  }
}

}  // namespace solver::packed
