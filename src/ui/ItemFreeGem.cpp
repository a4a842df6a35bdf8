#include "ui/ItemFreeGem.hpp"

namespace {
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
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
