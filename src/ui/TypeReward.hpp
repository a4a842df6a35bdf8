#pragma once

// What the timed in-game reward pays; the value indexes its icon list.
enum class TypeReward { Gem = 0, Item_RollBack = 1, Item_AddStick = 2 };

inline const char* TypeRewardName(TypeReward t) {
  switch (t) {
    case TypeReward::Gem: return "Gem";
    case TypeReward::Item_RollBack: return "Item_RollBack";
    case TypeReward::Item_AddStick: return "Item_AddStick";
  }
  return "";
}
