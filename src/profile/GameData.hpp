#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/record.hpp"

// The saved player profile. Members are stored in this order, each under its
// own name; the initial values are those of a new profile.
struct GameData {
  static constexpr int kSkinCount = 27;
  static constexpr int kThemeCount = 27;
  static constexpr int kLoginDays = 30;
  // Every counter stays in [0, kMaxCount], far from int overflow however it is added to.
  static constexpr int kMaxCount = 1'000'000'000;
  // The level counter runs to kLevelCount (the level files), then on from
  // 100 with loopLevel counting the wraps; kMaxLoop keeps every number made
  // from them (the shown level, file indices, report values) inside an int.
  static constexpr int kLevelCount = 1000;
  static constexpr int kMaxLoop = 1'000'000;
  static constexpr int kMaxLevelShown = kMaxLoop * 900 + kLevelCount;
  // The largest value `member` may hold: kMaxCount but for the level counters.
  static int MaxOf(std::string_view member);

  int level = 0;         // normal levels passed
  int levelSpecial = 1;  // next special level to offer
  int diamond = 0;
  int curHop = 0;    // selected hop skin
  int curTheme = 0;  // selected theme
  bool sound = true;
  bool music = true;
  bool haptic = true;
  bool noAds = false;
  std::vector<bool> hopSkins = FirstTrue(kSkinCount, 1);
  std::vector<bool> themeUnlocked = FirstTrue(kThemeCount, 2);
  int timePlay = 0;  // seconds in the game, added at each pause
  int loopLevel = 0;  // times the level counter wrapped
  int countFullAds = 0;
  int countRewardAds = 0;
  int countSession = 0;
  int dayActive = 0;  // login day index of the daily login
  std::vector<bool> CheckLogin = FirstTrue(kLoginDays, 1);
  int itemRollBack = 2;
  int itemAddStick = 2;
  int freeGem = 0;  // step of the free-gem offer, 0 … 3
  int currentLevelChest = 0;
  int numLevelChestUnlock = 4;
  int renderType = 1;  // 1 normal, 2 the alternative look
  int itemHint = 3;    // saves from before hints load this too
  // Normal levels (shown numbers, ascending) once solved in their best move
  // count; a hard twin is another board and marks nothing.
  std::vector<int> levelBest;

  RECORD_MEMBERS(GameData, level, levelSpecial, diamond, curHop, curTheme, sound, music, haptic, noAds, hopSkins,
                 themeUnlocked, timePlay, loopLevel, countFullAds, countRewardAds, countSession, dayActive, CheckLogin,
                 itemRollBack, itemAddStick, freeGem, currentLevelChest, numLevelChestUnlock, renderType,
                 itemHint, levelBest)

  // The level number shown to the player and used in reports.
  int GetLevelShow() const { return loopLevel * 900 + level + 1; }
  // Levels passed, in the numbers the player sees (the one before GetLevelShow).
  int LevelsPassed() const { return GetLevelShow() - 1; }

  bool operator==(const GameData&) const = default;

  std::string ToJsonText() const;
  // Lists shorter than a new profile's are padded with false; true when anything changed.
  bool PadLists();
  // Brings every number into [0, MaxOf(its name)]; the names of those changed.
  std::vector<std::string> ClampNumbers();

  bool IsBestSolved(int levelShown) const;
  void MarkBestSolved(int levelShown);

 private:
  static std::vector<bool> FirstTrue(int size, int trueCount) {
    std::vector<bool> v(static_cast<size_t>(size), false);
    for (int i = 0; i < trueCount && i < size; ++i) v[static_cast<size_t>(i)] = true;
    return v;
  }
};
