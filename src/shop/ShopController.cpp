/*
 * Switches a cell's marks on and off; the lock object's active flag doubles as the locked state,
 * so ShowViewing relies on an earlier SetStatus.
 */
#include "shop/ShopController.hpp"
#include "ui/ScreenHelpers.hpp"

namespace {
using ScreenHelpers::Show;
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
