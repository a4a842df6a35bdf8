#pragma once
#include <vector>

#include "board/Hop.hpp"

// A colour table: entry i carries type i, so looking a colour up by type or
// by colour number gives the same entry.
struct ColorHop {
  std::vector<Hop> hopColor;

  static ColorHop Normal();
  static ColorHop Rough();  // the alternative look of render type 2
  static Hop HiddenNormal();
  static Hop HiddenRough();
  const Hop& ForType(TypeHop t) const;
};
