#pragma once
#include <functional>
#include <optional>
#include <string>

// Which level file to read (resource path without ".json").
struct LevelChoice {
  std::string path;           // e.g. "Level2Step/Level/Lv_5"
  bool older = false;         // the "ids" layout of "levels/"
  bool clearsSpecial = false; // the caller clears isSpecialLevel and isSpecialDone

  bool operator==(const LevelChoice&) const = default;
};

class LevelPath {
 public:
  static constexpr int kLevelWrap = 1000;  // the level counter wraps here
  static constexpr int kLevelsPerSpecial = 5;
  static constexpr int kFirstHardIndex = 4;  // the first four levels have no hard file
  static constexpr int kLoopStart = 100;     // after file 1000 the levels go on from file 101

  // The file index of the level shown as levelIndex + 1: levels 1-1000 are
  // files 1-1000; from 1001 on files 101-1000 come round again, as the
  // profile's counter wraps from 1000 to 100 (1001 is file 101, 1900 file
  // 1000, 1901 file 101 again).
  static int FileIndex(int levelIndex);

  static inline const std::string kOlderPrefix = "levels/Lv_";
  static inline const std::string kNormalPrefix = "Level2Step/Level/Lv_";
  static inline const std::string kHardPrefix = "Level2Step/LevelHard/Lv_";
  static inline const std::string kSpecialPrefix = "SpecialLevel/Lv_";

  // levelIndex counts from 0 (the profile's level, or LoadSelectLevel's levelID);
  // levelDesign is the remote switch (0 = older layout). ReadData passes
  // isSpecialLevel = false and isSelect = false.
  static LevelChoice Choose(int levelIndex, int levelDesign, bool isSpecialLevel, bool isHardLevel,
                            bool isSelect);

  // The file to try after `failedPath` could not be read: the nearest
  // lower-numbered file of the same kind that exists, else normal file 1.
  // nullopt when normal file 1 itself failed: nothing is left to try.
  static std::optional<LevelChoice> Fallback(const std::string& failedPath,
                                             const std::function<bool(const std::string&)>& exists);

  // "Level2Step/Level/Lv_5" -> ("Level2Step/Level/Lv_", 5); false when the path
  // does not end in "Lv_" and a positive number.
  static bool Split(const std::string& path, std::string& prefix, int& number);
};
