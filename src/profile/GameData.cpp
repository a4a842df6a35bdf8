/*
 * Turns the profile into its stored text and repairs one that was read, so that the game can index
 * its lists and add to its counters without checks. levelBest must stay ascending and without
 * duplicates, because both lookups use binary search.
 */
#include "profile/GameData.hpp"

#include <algorithm>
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
  // |= and not ||, so that the later lists are padded even when an earlier one has changed.
  changed |= PadTo(themeUnlocked, kThemeCount);
  changed |= PadTo(CheckLogin, kLoginDays);
  return changed;
}

int GameData::MaxOf(std::string_view member) {
  if (member == "level") return kLevelCount - 1;  // the win that reaches kLevelCount wraps it at once
  if (member == "loopLevel") return kMaxLoop;
  return kMaxCount;
}

std::vector<std::string> GameData::ClampNumbers() {
  std::vector<std::string> changed;
  VisitMembers(*this, [&](const char* name, auto& value) {
    // Flags and lists are skipped at compile time; only int members have a range. A level of 1500
    // becomes 999, and -3 becomes 0.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) {
      const int hi = MaxOf(name);
      if (value >= 0 && value <= hi) return;
      value = value < 0 ? 0 : hi;
      changed.push_back(name);
    }
  });
  // Only level numbers the game can show, each once, in order.
  std::vector<int> kept;
  for (int v : levelBest)
    if (v >= 1 && v <= kMaxLevelShown) kept.push_back(v);
  std::sort(kept.begin(), kept.end());
  // std::unique drops only neighbouring duplicates, hence the sort first: 5, 3, 5 becomes 3, 5, 5
  // and then 3, 5.
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  if (kept != levelBest) {
    levelBest = std::move(kept);
    changed.push_back("levelBest");
  }
  return changed;
}

bool GameData::IsBestSolved(int levelShown) const {
  return std::binary_search(levelBest.begin(), levelBest.end(), levelShown);
}

void GameData::MarkBestSolved(int levelShown) {
  if (levelShown < 1 || levelShown > kMaxLevelShown) return;
  auto at = std::lower_bound(levelBest.begin(), levelBest.end(), levelShown);
  // Inserting at the lower bound keeps the order.
  if (at == levelBest.end() || *at != levelShown) levelBest.insert(at, levelShown);
}
