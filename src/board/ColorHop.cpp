/*
 * Builds the colour tables by shading one list of base colours, and makes the two looks of a
 * hidden hop.
 */
#include "board/ColorHop.hpp"

namespace {
// Base colours of the art direction, by TypeHop.
constexpr unsigned kBase[kHopColorCount] = {0x33363F, 0x5EC8F8, 0x1F7FE0, 0x2E3A9E, 0x8D6446, 0xB5E05A,
                                            0x34A853, 0x0E7A6B, 0xFF9226, 0xFF6FB0, 0xE8403A, 0xFFD43B};

ColorHop Build(float shade) {
  ColorHop table;
  for (int i = 0; i < kHopColorCount; ++i) {
    Hop h;
    h.typeHop = static_cast<TypeHop>(i);
    h.colorHop.color = Color::Hex(kBase[i]).Shade(shade);
    // The emission colour ignores the shade, so both tables share it.
    h.colorHop.emissionColor = Color::Hex(kBase[i]).WithAlpha(0.5f);
    table.hopColor.push_back(h);
  }
  return table;
}
}  // namespace

ColorHop ColorHop::Normal() { return Build(0); }
// Render type 2 draws a slightly muted, matte version of the same hues.
ColorHop ColorHop::Rough() { return Build(-0.12f); }

Hop ColorHop::HiddenNormal() {
  Hop h;
  h.colorHop.color = Color::Hex(0x9AA0A8);
  h.colorHop.hiddenLook = true;
  h.colorHop.fill = 0;
  return h;
}
Hop ColorHop::HiddenRough() {
  // Starting from the normal look keeps the hidden flag and the zero fill the same in both.
  Hop h = HiddenNormal();
  h.colorHop.color = Color::Hex(0x8C929A);
  return h;
}

const Hop& ColorHop::ForType(TypeHop t) const {
  int i = static_cast<int>(t);
  // A type outside the table gets entry 0, so the table must not be empty.
  if (i < 0 || i >= static_cast<int>(hopColor.size())) i = 0;
  return hopColor[i];
}
