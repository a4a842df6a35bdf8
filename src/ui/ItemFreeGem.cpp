/*
 * Switches a cell between three looks, setting both marks every time so that no earlier state
 * lingers.
 */
#include "ui/ItemFreeGem.hpp"
#include "ui/ScreenHelpers.hpp"

namespace {
using ScreenHelpers::Show;
}  // namespace

void ItemFreeGem::Normal() {
  Show(imageSelected, false);
  Show(imageClaimed, false);
}

void ItemFreeGem::Selected() {
  Show(imageSelected, true);
  Show(imageClaimed, false);
}

void ItemFreeGem::Claimed() {
  Show(imageSelected, false);
  Show(imageClaimed, true);
}
