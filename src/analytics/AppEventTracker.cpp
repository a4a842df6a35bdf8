/*
 * Fills typed records for gameplay events and hands each one to Tracker::LogEvent. A PushEvent
 * method builds a single record: numbers become decimal text through Num, and the level is read
 * through displayLevelSource at the moment of the call. The Report methods chain or prepare
 * PushEvent calls for one player action. The only shared state is that source; until it is wired,
 * events still go out, but without a level.
 */
#include "analytics/AppEventTracker.hpp"

#include "analytics/TrackerController.hpp"

using namespace Analytics;

namespace {
Text Num(int v) { return std::to_string(v); }

// `minus` is taken off the display level: a shown 8 with minus 1 gives "7". Without a level the
// result is nullopt, not "0".
Text LevelText(int minus = 0) {
  auto shown = AppEventTracker::DisplayLevel();
  if (!shown) return std::nullopt;
  return Num(*shown - minus);
}

const char* Step(bool isHardLevel) { return isHardLevel ? "2" : "1"; }
const char* InOut(bool isIN) { return isIN ? "in" : "out"; }
}  // namespace

std::optional<int> AppEventTracker::DisplayLevel() {
  // Calling an empty std::function throws, so an unwired source counts as having no level.
  return displayLevelSource ? displayLevelSource() : std::nullopt;
}

void AppEventTracker::PushEvent_LevelStatus(LEVEL_ACTION action, LEVEL_RESULT result, bool isHardLevel, int turnPlay,
                                            int duration, int numBoosterPillar, int numBoosterRollback,
                                            int currentLevelID) {
  Feature_LEVEL_STATUS e;
  bool finish = action == LEVEL_ACTION::finish;
  std::string name = ToText(action);
  // A normal level with id 4 stays "finish" and id 5 becomes "finish_1"; a hard level keeps
  // "finish" whatever its id.
  if (finish && !isHardLevel && currentLevelID >= 5) name += "_1";
  e.action_name = name;
  // A finish is logged one below the display level, other actions at the level as shown.
  e.level = LevelText(finish ? 1 : 0);
  e.duration = Num(duration);
  e.turn_play = Num(turnPlay);
  e.result = result;
  e.booster_pillar = Num(numBoosterPillar);
  e.booster_rollback = Num(numBoosterRollback);
  e.step = Step(isHardLevel);
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION action, LEVEL_RESULT result, int turnPlay,
                                             int duration, int numBoosterPillar, int numBoosterRollback) {
  Feature_LEVEL_SPECIAL_STATUS e;
  e.action_name = action;
  e.level = LevelText(action == LEVEL_SPECIAL_ACTION::finish ? 1 : 0);
  e.duration = Num(duration);
  e.turn_play = Num(turnPlay);
  e.result = result;
  e.booster_pillar = Num(numBoosterPillar);
  e.booster_rollback = Num(numBoosterRollback);
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_UnlockItem(ITEM_TYPE itemType, int itemID, int cost) {
  Feature_UNLOCK_ITEM e;
  e.item_type = itemType;
  e.item_id = Num(itemID);
  e.unlock_type = UNLOCK_TYPE::gem;  // every unlock is paid in diamonds
  e.cost = Num(cost);
  e.level = LevelText();
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_SelectItem(ITEM_TYPE itemType, int itemID, SELECT_ACTION actionName) {
  Feature_SELECT_ITEM e;
  e.item_type = itemType;
  e.item_id = Num(itemID);
  e.action_name = actionName;
  e.level = LevelText();
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_Booster(bool isIN, BOOSTER_TYPE boosterType, RECEIPT_TYPE receiptType,
                                        const std::string& position, int amount, int cost, bool isHardLevel) {
  Feature_BOOSTER e;
  e.booster_type = boosterType;
  e.position = position;
  e.cost = Num(cost);
  e.amount = Num(amount);
  e.action_name = InOut(isIN);
  e.receipt_type = receiptType;
  e.level = LevelText();
  e.step = Step(isHardLevel);
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_Gem(bool isIN, int amount, const std::string& position) {
  Feature_GEM e;
  e.position = position;
  // The diamond count travels in `cost` and its direction only in action_name, so callers pass a
  // spend as a positive number.
  e.cost = Num(amount);
  e.action_name = InOut(isIN);
  e.level = LevelText();
  Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_ClickButton(const std::string& position) {
  Feature_CLICK_BUTTON e;
  e.position = position;
  e.level = LevelText();
  Tracker::LogEvent(e);
}

// Buying 3 for 50 sends a booster "in" with amount "3" and cost "50", then a gem "out" with cost
// "50". A type other than rollback or hint gets the pillar position.
void AppEventTracker::ReportBoosterBought(BOOSTER_TYPE type, int amount, int cost, bool isHardLevel) {
  PushEvent_Booster(true, type, RECEIPT_TYPE::gem, "buy_more", amount, cost, isHardLevel);
  PushEvent_Gem(false, cost,
                type == BOOSTER_TYPE::rollback ? "ingame_buy_booster_rollback"
                : type == BOOSTER_TYPE::hint   ? "ingame_buy_booster_hint"
                                               : "ingame_buy_booster_pillar");
  PushEvent_ClickButton("moreitem_buy");
}

void AppEventTracker::ReportBoosterUsed(BOOSTER_TYPE type, bool isHardLevel) {
  auto shown = DisplayLevel();
  // `position` is a plain string, so a missing level becomes "" here, while the record's own level
  // stays nullopt.
  PushEvent_Booster(false, type, RECEIPT_TYPE::none, shown ? std::to_string(*shown) : "", -1, 0, isHardLevel);
}
