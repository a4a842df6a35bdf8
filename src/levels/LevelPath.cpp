/*
 * Maps a level counter to a resource path and, when a file cannot be read, to the next path to
 * try. Choose joins a fixed prefix and a number; Split takes such a path apart again, so that
 * Fallback can count downwards under the same prefix.
 */
#include "levels/LevelPath.hpp"

#include <algorithm>
#include <charconv>

int LevelPath::FileIndex(int levelIndex) {
  if (levelIndex < kLevelWrap) return std::max(0, levelIndex);
  // The loop is 900 files long: index 1000 gives 100 + 900 % 900 = 100, and 1899 gives 100 + 899 =
  // 999.
  return kLoopStart + (levelIndex - kLoopStart) % (kLevelWrap - kLoopStart);
}

LevelChoice LevelPath::Choose(int levelIndex, int levelDesign, bool isSpecialLevel, bool isHardLevel,
                              bool isSelect) {
  int i = levelIndex >= kLevelWrap ? levelIndex % kLevelWrap : levelIndex;
  if (levelDesign == 0) return {kOlderPrefix + std::to_string(i + 1), true, false};
  // Indices 5 to 9 share special file 1. Indices 0 to 4 give number 0, which Split refuses, so
  // Fallback then goes straight to normal file 1.
  if (isSpecialLevel) return {kSpecialPrefix + std::to_string(i / kLevelsPerSpecial), false, false};
  if (i >= kFirstHardIndex && isHardLevel && !isSelect)
    return {kHardPrefix + std::to_string(i + 1), false, true};
  return {kNormalPrefix + std::to_string(i + 1), false, true};
}

bool LevelPath::Split(const std::string& path, std::string& prefix, int& number) {
  static const std::string kMark = "Lv_";
  auto at = path.rfind(kMark);
  if (at == std::string::npos) return false;
  const char* first = path.data() + at + kMark.size();
  const char* last = path.data() + path.size();
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, number);
  // `end != last` refuses trailing text such as "Lv_5x"; `prefix` is written only on success,
  // `number` possibly before.
  if (ec != std::errc() || end != last || number < 1) return false;
  prefix = path.substr(0, at + kMark.size());
  return true;
}

std::optional<LevelChoice> LevelPath::Fallback(const std::string& failedPath,
                                               const std::function<bool(const std::string&)>& exists) {
  const std::string normalOne = kNormalPrefix + "1";
  std::string prefix;
  int number = 0;
  if (Split(failedPath, prefix, number)) {
    // No file beyond the wrap exists, so a huge number need not be walked down.
    for (int k = std::min(number - 1, kLevelWrap); k >= 1; --k) {
      std::string candidate = prefix + std::to_string(k);
      if (exists(candidate)) return LevelChoice{candidate, prefix == kOlderPrefix, false};
    }
  }
  if (failedPath == normalOne) return std::nullopt;
  return LevelChoice{normalOne, false, false};
}
