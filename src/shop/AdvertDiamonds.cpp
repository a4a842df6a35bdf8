/*
 * Shows a rewarded advert and, once the reward callback runs, adds the diamonds, refreshes the
 * counter and reports the gain; amount and source are captured by copy because Show may have
 * returned by then.
 */
#include "shop/AdvertDiamonds.hpp"

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/AppEventTracker.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

namespace AdvertDiamonds {
void Show(int amount, const std::string& source) {
  AdManager::Instance()->ShowRewardedAd(
      [amount, source] {
        if (!Database::instance) return;
        Database::instance->SetDiamond(amount);
        if (UIManager::instance) UIManager::instance->SetTextDiamond();
        if (!source.empty()) AppEventTracker::PushEvent_Gem(true, amount, source);
      },
      AdPlacements::RA_FREE_DIAMOND, [] {});
}
}  // namespace AdvertDiamonds
