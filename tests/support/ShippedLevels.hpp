/*
 * Builds the list of level files for one set from fixed number ranges and loads a single entry
 * through the game's own decoder. The names are composed without looking at the disk, so a missing
 * file shows only when LoadShipped reads it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "levels/LevelDecoder.hpp"
#include "levels/LevelPath.hpp"

// The level files the game ships, by set.
struct LevelFile {
  std::string path;
  bool older = false, hard = false, special = false;
  int number = 0;  // the n of its "Lv_n"
};

enum class LevelSet { Normal, Hard, Special, Older };

inline std::vector<LevelFile> ShippedLevels(LevelSet kind) {
  std::vector<LevelFile> out;
  switch (kind) {
    case LevelSet::Normal:
      for (int n = 1; n <= 1000; ++n) out.push_back({LevelPath::kNormalPrefix + std::to_string(n), false, false, false, n});
      break;
    case LevelSet::Hard:
      // Hard levels begin at 5, so the list has 996 entries and level n sits at index n - 5, not n
      // - 1.
      for (int n = 5; n <= 1000; ++n) out.push_back({LevelPath::kHardPrefix + std::to_string(n), false, true, false, n});
      break;
    case LevelSet::Special:
      for (int n = 1; n <= 200; ++n) out.push_back({LevelPath::kSpecialPrefix + std::to_string(n), false, false, true, n});
      break;
    case LevelSet::Older:
      // Only this set marks its entries as older, and LoadShipped passes that flag on to the
      // decoder with the path.
      for (int n = 1; n <= 1000; ++n) out.push_back({LevelPath::kOlderPrefix + std::to_string(n), true, false, false, n});
      break;
  }
  return out;
}

// `file` read from the game's resources as the game reads a level.
inline LoadedLevel LoadShipped(const LevelFile& file, std::vector<int>& rows) {
  return LevelDecoder::Load({file.path, file.older}, [](const std::string& p) { return Resources::LoadText(p); }, rows);
}
