#include "profile/GameData.hpp"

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
