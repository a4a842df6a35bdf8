#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Level.hpp"
#include "levels/LevelData.hpp"
#include "levels/LevelPath.hpp"
#include "levels/TempLevel.hpp"

// A level as read by Load: what was decoded and from where.
struct LoadedLevel {
  Level level;
  LevelChoice file;         // the file actually decoded (the choice, or a fallback)
  bool fellBack = false;    // the chosen file was missing or broken
  bool builtIn = false;     // no file could be read: the built-in level
  bool rowsFailed = false;  // a bad "rows" piece: rowSticks is 1,2,3, no user property
  std::string requested;    // the file asked for (differs from file.path after a fall-back)
};

// Pure decoding of level text into a Level. Nothing here touches the board.
class LevelDecoder {
 public:
  static constexpr int kMaxColor = 12;    // colour numbers run 1..12 (0 = empty)
  static constexpr int kMinCapacity = 3;  // the board's lift heights need at least 3
  static constexpr int kOlderCapacity = TempLevel::kGroup;
  // What the board can lay out and draw: three rows and one stick kept free
  // for the add-stick booster (GameConfig.maxStick is 15); taller sticks leave the screen.
  static constexpr int kMaxSticks = 14;
  static constexpr int kMaxCapacity = 8;

  // Current layout. Empties rowSticks and fills it from "rows". A "rows" piece
  // that is not an integer makes rowSticks 1,2,3, ends decoding and sets
  // rowsFailed (the caller then does not report the user property); the level
  // is still returned. nullopt (logged) when the text is not a usable level.
  static std::optional<Level> DecodeCurrent(const std::string& text, std::vector<int>& rowSticks,
                                            bool& rowsFailed, std::string_view source = "level");
  static std::optional<Level> DecodeCurrent(const std::string& text, std::vector<int>& rowSticks);
  // Older layout: capacity 4, typeLevel 0, rowSticks untouched.
  static std::optional<Level> DecodeOlder(const std::string& text, std::string_view source = "level");
  // Both layouts: a 0 ends a stick, so the slots after a stick's first 0 are
  // emptied (one warning for the file when any held a colour).

  // The decoding steps after parsing; `error` says why a level is unusable.
  static std::optional<Level> FromLevelData(const LevelData& file, std::vector<int>& rowSticks,
                                            bool& rowsFailed, std::string& error);
  static std::optional<Level> FromTempLevel(const TempLevel& file, std::string& error);

  // One "rows" piece as an integer: optional blanks and sign around digits.
  static bool ParseRowPiece(std::string_view piece, int& value);
  static inline const std::vector<int> kBadRows = {1, 2, 3};
  // True when the prescribed rows can lay out countStick sticks: every row
  // holds at least one stick and the rows add up to the stick count.
  static bool RowsFit(const std::vector<int>& rowSticks, int countStick);

  // Reads `choice` through `loadText` and decodes it; a missing or broken file
  // is logged and replaced by LevelPath::Fallback, and when nothing can be
  // read, by BuiltIn(), so the board is never empty.
  using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;
  static LoadedLevel Load(const LevelChoice& choice, const TextLoader& loadText, std::vector<int>& rowSticks);

  // Beyond decoding, what the board can play: no gap inside a stick (decoded
  // files have none), at most
  // kMaxSticks sticks of at most kMaxCapacity, every colour filling whole
  // sticks. Load refuses (logs and falls back from) a level that fails it.
  static bool CheckPlayable(const Level& level, std::string& error);

  // A tiny, always-solvable level of last resort.
  static Level BuiltIn();

 private:
  static bool CheckSlots(const Level& level, std::string& error);
  static void IgnoreAfterEmpty(Level& level, std::string_view source);
};
