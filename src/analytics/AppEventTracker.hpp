#pragma once
#include <functional>
#include <optional>
#include <string>

#include "analytics/Analytics.hpp"

// Builders of the typed gameplay events. Board state comes in as arguments;
// the `level` member is the profile's display level number (left out when no
// profile is loaded). Every record goes through Tracker::LogEvent.
class AppEventTracker {
 public:
  // `currentLevelID` is the level controller's level number: a finished normal
  // level from 5 on is reported as "finish_1".
  static void PushEvent_LevelStatus(Analytics::LEVEL_ACTION action, Analytics::LEVEL_RESULT result, bool isHardLevel,
                                    int turnPlay, int duration, int numBoosterPillar, int numBoosterRollback,
                                    int currentLevelID);
  static void PushEvent_LevelSpecial(Analytics::LEVEL_SPECIAL_ACTION action, Analytics::LEVEL_RESULT result,
                                     int turnPlay, int duration, int numBoosterPillar, int numBoosterRollback);
  static void PushEvent_UnlockItem(Analytics::ITEM_TYPE itemType, int itemID, int cost);
  static void PushEvent_SelectItem(Analytics::ITEM_TYPE itemType, int itemID, Analytics::SELECT_ACTION actionName);
  // `isHardLevel`: a hard level is on the board (step "2").
  static void PushEvent_Booster(bool isIN, Analytics::BOOSTER_TYPE boosterType, Analytics::RECEIPT_TYPE receiptType,
                                const std::string& position, int amount, int cost, bool isHardLevel);
  static void PushEvent_Gem(bool isIN, int amount, const std::string& position);
  static void PushEvent_ClickButton(const std::string& position);

  // Shared sequences of the booster popups and the board.
  // Bought with diamonds: booster in (gem, "buy_more"), gem out, click "moreitem_buy".
  static void ReportBoosterBought(Analytics::BOOSTER_TYPE type, int amount, int cost, bool isHardLevel);
  // One used on the board: booster out, receipt none, position = display level, amount -1, cost 0.
  static void ReportBoosterUsed(Analytics::BOOSTER_TYPE type, bool isHardLevel);

  // GetLevelShow() of the loaded profile, through `displayLevelSource`.
  static std::optional<int> DisplayLevel();
  // Wired from above (the profile lies beside analytics, not below it).
  static inline std::function<std::optional<int>()> displayLevelSource;
};
