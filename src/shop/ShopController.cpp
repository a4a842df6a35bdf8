#include "shop/ShopController.hpp"

namespace {
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void ShopController::SetStatus(bool unlocked, bool inUse) {
  Show(goLock, !unlocked);
  Show(goSelected, inUse);
}

void ShopController::ShowViewing(bool on) {
  Show(goSelectingUnlocked, on);
  Show(goSelectingLocked, on && IsLocked());
}

bool ShopController::IsLocked() const { return goLock && goLock->activeSelf(); }
