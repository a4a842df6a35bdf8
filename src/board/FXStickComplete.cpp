/*
 * Colours a two-part burst from one colour, skipping a part that is unset.
 */
#include "board/FXStickComplete.hpp"

void FXStickComplete::SetColor(Color color) {
  if (fx_1) {
    fx_1->startColor = color;
    fx_1->secondColor = color.Shade(0.45f);
  }
  if (fx_2) {
    fx_2->startColor = color.Shade(0.25f);
    fx_2->secondColor = Color{1, 1, 1, 1};
  }
}
