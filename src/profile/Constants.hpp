#pragma once
#include "analytics/Milestones.hpp"

// Keys of the settings store shared by several parts of the game.
struct Constants {
  static constexpr const char* DATABASE = "omd27";           // the profile JSON
  static constexpr const char* DATABASE_BACKUP = "omd27_corrupt";  // raw text of a profile that could not be read
  static constexpr const char* DATE_INITIALIZED = "date_initialized";
  static constexpr const char* CHECK_ACTIVE_DAY_03 = "CheckActiveDay03";
  static constexpr const char* Total_Revenue = Milestones::kTotalRevenueKey;
  static constexpr int ITEM_BUY_COST = 150;  // diamonds for a booster pack
};
