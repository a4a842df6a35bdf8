#pragma once
#include "board/TypeHop.hpp"
#include "engine/math.hpp"

// What draws a hop: its colour with the glow used by the reveal, and the
// hidden look's "_Fill" (how far the real colour has filled in, 0..1).
struct Material {
  Color color;
  Color emissionColor{0, 0, 0, 0};
  float fill = 1;
  bool hiddenLook = false;
};

// A colour entry: the rules' type and the material that draws it.
struct Hop {
  TypeHop typeHop = TypeHop::BLACK;
  Material colorHop;
};
