#include "profile/GameData.hpp"

#include <type_traits>

std::string GameData::ToJsonText() const { return Records::ToJson(*this).dump(); }

namespace {
bool PadTo(std::vector<bool>& list, int size) {
  if (list.size() >= static_cast<size_t>(size)) return false;
  list.resize(static_cast<size_t>(size), false);
  return true;
}
}  // namespace

bool GameData::PadLists() {
  bool changed = PadTo(hopSkins, kSkinCount);
  changed |= PadTo(themeUnlocked, kThemeCount);
  changed |= PadTo(CheckLogin, kLoginDays);
  return changed;
}

std::vector<std::string> GameData::ClampNumbers() {
  std::vector<std::string> changed;
  VisitMembers(*this, [&](const char* name, auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) {
      if (value >= 0 && value <= kMaxCount) return;
      value = value < 0 ? 0 : kMaxCount;
      changed.push_back(name);
    }
  });
  return changed;
}
