// The timed in-game reward button.
#include "ui/UIManager.hpp"

void UIManager::ResetRewardIngame() {
  freeRewarded_claimed = false;
  freeRewarded_showing = false;
  showFreeRewarded = 0;
  hideFreeRewarded = 0;
  if (buttonFreeRewarded) buttonFreeRewarded->SetActive(false);
}
