#pragma once
#include <optional>
#include <string>

#include "engine/record.hpp"

// Typed analytics events: one record per event. The first member names the
// event, the others are its parameters, all in the order of the one member
// list each record declares (RECORD_MEMBERS). An enumeration member is sent
// as the name of its value, a text member as it is; the value name "NONE" and
// a text without value are left out.

// enum class Type { a, b, … } plus ToText(Type) giving "a", "b", …; the
// values are numbered from 0 in the written order.
#define ANALYTICS_ENUM_VALUE(v) v,
#define ANALYTICS_ENUM_CASE(v) \
  case Self::v:                \
    return #v;
#define ANALYTICS_ENUM(Type, ...)                                                                  \
  enum class Type { NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ANALYTICS_ENUM_VALUE, __VA_ARGS__)) };  \
  inline constexpr const char* ToText(Type value) {                                                \
    using Self = Type;                                                                             \
    switch (value) { NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ANALYTICS_ENUM_CASE, __VA_ARGS__)) } \
    return "";                                                                                     \
  }

namespace Analytics {

using Text = std::optional<std::string>;

ANALYTICS_ENUM(AD_ACTION, NONE, _ads_reward, _force_ads)
ANALYTICS_ENUM(AD_RESULT, NONE, _fail, _succeed)
ANALYTICS_ENUM(AD_INTERNET, NONE, _yes, _no)
ANALYTICS_ENUM(LEVEL_ACTION, start, finish, replay, quit)
ANALYTICS_ENUM(LEVEL_SPECIAL_ACTION, start, finish, replay, quit, decline)
ANALYTICS_ENUM(LEVEL_RESULT, none, win, lose)
ANALYTICS_ENUM(ITEM_TYPE, skin, theme)
ANALYTICS_ENUM(UNLOCK_TYPE, gem, ads)
ANALYTICS_ENUM(SELECT_ACTION, view, use)
ANALYTICS_ENUM(BOOSTER_TYPE, pillar, rollback, hint)
ANALYTICS_ENUM(RECEIPT_TYPE, none, ads, gem)
ANALYTICS_ENUM(LOSE_ACTION, NONE, retry, add_stick, skip, xbutton)
ANALYTICS_ENUM(USER_PROPERTIES_TYPE, unlock_level, time_play, status_remove_ads, level_design, level_design_2,
               render_type)

// The single-valued enumerations that name each event.
ANALYTICS_ENUM(EVENT_AD_STATUS, ad_status)
ANALYTICS_ENUM(EVENT_LEVEL_STATUS, level_status)
ANALYTICS_ENUM(EVENT_LEVEL_SPECIAL, level_special)
ANALYTICS_ENUM(EVENT_UNLOCK_ITEM, unlock_item)
ANALYTICS_ENUM(EVENT_SELECT_ITEM, select_item)
ANALYTICS_ENUM(EVENT_BOOSTER, booster)
ANALYTICS_ENUM(EVENT_GEM, gem)
ANALYTICS_ENUM(EVENT_CLICK_BUTTON, click_button)
ANALYTICS_ENUM(EVENT_LOSE_POPUP, lose_popup)
ANALYTICS_ENUM(EVENT_HINT_USE, hint_use)
ANALYTICS_ENUM(EVENT_LOST_CAUSE, lost_cause)

struct Feature_AD_STATUS {
  EVENT_AD_STATUS eventName = EVENT_AD_STATUS::ad_status;
  AD_ACTION action_name = AD_ACTION::NONE;
  AD_RESULT status_result = AD_RESULT::NONE;
  AD_INTERNET status_internet = AD_INTERNET::NONE;
  Text status_Ad_position;  // ad placement name
  RECORD_MEMBERS(Feature_AD_STATUS, eventName, action_name, status_result, status_internet, status_Ad_position)
};

struct Feature_LEVEL_STATUS {
  EVENT_LEVEL_STATUS eventName = EVENT_LEVEL_STATUS::level_status;
  Text action_name;  // a LEVEL_ACTION name, "finish_1" for a finished normal level from 5 on
  Text level;
  Text duration;
  Text turn_play;
  LEVEL_RESULT result = LEVEL_RESULT::none;
  Text booster_pillar;
  Text booster_rollback;
  Text step;  // "1" normal level, "2" hard level
  RECORD_MEMBERS(Feature_LEVEL_STATUS, eventName, action_name, level, duration, turn_play, result, booster_pillar,
                 booster_rollback, step)
};

struct Feature_LEVEL_SPECIAL_STATUS {
  EVENT_LEVEL_SPECIAL eventName = EVENT_LEVEL_SPECIAL::level_special;
  LEVEL_SPECIAL_ACTION action_name = LEVEL_SPECIAL_ACTION::start;
  Text level;
  Text duration;
  Text turn_play;
  LEVEL_RESULT result = LEVEL_RESULT::none;
  Text booster_pillar;
  Text booster_rollback;
  RECORD_MEMBERS(Feature_LEVEL_SPECIAL_STATUS, eventName, action_name, level, duration, turn_play, result,
                 booster_pillar, booster_rollback)
};

struct Feature_UNLOCK_ITEM {
  EVENT_UNLOCK_ITEM eventName = EVENT_UNLOCK_ITEM::unlock_item;
  ITEM_TYPE item_type = ITEM_TYPE::skin;
  Text item_id;
  UNLOCK_TYPE unlock_type = UNLOCK_TYPE::gem;
  Text cost;
  Text level;
  RECORD_MEMBERS(Feature_UNLOCK_ITEM, eventName, item_type, item_id, unlock_type, cost, level)
};

struct Feature_SELECT_ITEM {
  EVENT_SELECT_ITEM eventName = EVENT_SELECT_ITEM::select_item;
  ITEM_TYPE item_type = ITEM_TYPE::skin;
  Text item_id;
  SELECT_ACTION action_name = SELECT_ACTION::view;
  Text level;
  RECORD_MEMBERS(Feature_SELECT_ITEM, eventName, item_type, item_id, action_name, level)
};

struct Feature_BOOSTER {
  EVENT_BOOSTER eventName = EVENT_BOOSTER::booster;
  BOOSTER_TYPE booster_type = BOOSTER_TYPE::pillar;
  Text position;
  Text cost;
  Text amount;
  Text action_name;  // "in" gained, "out" used
  RECEIPT_TYPE receipt_type = RECEIPT_TYPE::none;
  Text level;
  Text step;
  RECORD_MEMBERS(Feature_BOOSTER, eventName, booster_type, position, cost, amount, action_name, receipt_type, level,
                 step)
};

struct Feature_GEM {
  EVENT_GEM eventName = EVENT_GEM::gem;
  Text position;
  Text cost;
  Text action_name;  // "in" gained, "out" spent
  Text level;
  RECORD_MEMBERS(Feature_GEM, eventName, position, cost, action_name, level)
};

struct Feature_CLICK_BUTTON {
  EVENT_CLICK_BUTTON eventName = EVENT_CLICK_BUTTON::click_button;
  Text position;
  Text level;
  RECORD_MEMBERS(Feature_CLICK_BUTTON, eventName, position, level)
};

struct Feature_LOSE_POPUP {
  EVENT_LOSE_POPUP eventName = EVENT_LOSE_POPUP::lose_popup;
  LOSE_ACTION action_name = LOSE_ACTION::NONE;
  Text time_show;
  Text turn_show;
  Text level;
  RECORD_MEMBERS(Feature_LOSE_POPUP, eventName, action_name, time_show, turn_show, level)
};

// A hint shown: the level, the moves made so far and the hints left.
struct Feature_HINT_USE {
  EVENT_HINT_USE eventName = EVENT_HINT_USE::hint_use;
  Text level;
  Text move;
  Text remaining;
  RECORD_MEMBERS(Feature_HINT_USE, eventName, level, move, remaining)
};

// The board can no longer be won with the sticks on it.
struct Feature_LOST_CAUSE {
  EVENT_LOST_CAUSE eventName = EVENT_LOST_CAUSE::lost_cause;
  Text level;
  Text move;
  RECORD_MEMBERS(Feature_LOST_CAUSE, eventName, level, move)
};

// A user property: the name from the first member, the value from the second.
struct USER_PROPERTIES {
  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
  Text value;
  RECORD_MEMBERS(USER_PROPERTIES, user_properties, value)
};

}  // namespace Analytics
