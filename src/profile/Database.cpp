/*
 * Holds the player's profile in memory and mirrors it to PlayerPrefs as one JSON text. A stored
 * text is parsed into a separate GameData, clamped and padded, and only then adopted; one that
 * cannot be used as it was is first copied under the backup key. Other code may change `database`
 * directly: Update compares it with saved_, the state last stored, and writes when they differ.
 * Diamonds on the way are counted apart from the balance and join it only in the stored text.
 * Nothing is saved until isLoaded is set.
 */
#include "profile/Database.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "analytics/Milestones.hpp"
#include "analytics/TrackerController.hpp"
#include "engine/clock.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/time.hpp"
#include "profile/Constants.hpp"

namespace {
// Adds without overflow; a stored counter never leaves the int range.
int AddSaturated(int value, int amount) {
  // The sum is made in 64 bits, where two ints cannot overflow: 2147483647 + 1 becomes 2147483648
  // there and is then cut back to 2147483647.
  const int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void Database::Awake() {
  // A later Database does not take the pointer over, and OnDestroy clears it only for the object
  // it points to.
  if (!instance) instance = this;
  ReadData();
}

// A change made anywhere in the game (the board's win, a shop, an advert's
// reward, earned currency) reaches the store by the next frame's end, where
// the store writes it: a kill or a closed tab a moment later loses nothing.
void Database::Update() {
  // The diamonds on the way are compared on their own because GameData does not hold them. An
  // award of 50 on a balance of 100 changes only that counter, and this half of the test gets it
  // stored.
  if (!isLoaded || ((database == saved_) && diamondsOnTheWay_ == savedOnTheWay_)) return;
  if (OnlyLanded()) {
    // With 100 + 50 stored, 10 landing gives 110 + 40: still 150, so only the bookkeeping moves
    // and no write is made for each diamond that lands.
    saved_.diamond = database.diamond;
    savedOnTheWay_ = diamondsOnTheWay_;
    return;
  }
  SaveData();
}

// Diamonds moved from on the way to the balance and nothing else changed:
// the stored profile is the same.
bool Database::OnlyLanded() {
  if (AddSaturated(database.diamond, diamondsOnTheWay_) != AddSaturated(saved_.diamond, savedOnTheWay_)) return false;
  const int balance = database.diamond;
  // The balance is set to the stored one for a moment so that == compares all the other members
  // without copying the profile. It must be put back before returning.
  database.diamond = saved_.diamond;
  const bool rest = database == saved_;
  database.diamond = balance;
  return rest;
}

void Database::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Database::StartNewProfile() {
  database = GameData{};
  // Has to come before SaveData, which does nothing while the profile is not loaded.
  isLoaded = true;
  SaveData();
}

std::string Database::ProfileProblem(const std::string& text) {
  auto j = JsonRead::Parse<Records::Json>(text, "Database: the profile");
  if (j.is_discarded() || !j.is_object()) return "the profile is not a JSON object";
  GameData data;
  Records::ReadReport r = Records::Read(j, data);
  if (!r.wrongType.empty()) return "unreadable profile values (" + Records::JoinNames(r.wrongType) + ")";
  // Missing members alone are no problem, since they take defaults. Only when every member is
  // missing, as with the text {}, is the object taken for something other than a profile.
  size_t total = 0;
  GameData::VisitMembers(data, [&](const char*, const auto&) { ++total; });
  if (r.missing.size() == total) return "the profile holds none of its values";
  return "";
}

void Database::TrustOnlyValidProfiles() { PlayerPrefs::RequireEntry(Constants::DATABASE, &Database::ProfileProblem); }

void Database::KeepCorrupt(const std::string& raw, ProfileNotice notice) {
  PlayerPrefs::SetString(Constants::DATABASE_BACKUP, raw);
  profileNotice = notice;
}

void Database::ReadStored(const std::string& raw) {
  auto j = JsonRead::Parse<Records::Json>(raw, "Database: the stored profile");
  if (j.is_discarded() || !j.is_object()) {
    // The text is copied before StartNewProfile, whose save replaces the entry it came from.
    KeepCorrupt(raw, ProfileNotice::Reset);
    Debug::LogError(std::string("Database: the stored profile cannot be read; its text is kept under \"") +
                    Constants::DATABASE_BACKUP + "\" and a new profile is started");
    StartNewProfile();
    return;
  }
  // Filled apart from `database`, which therefore never holds a half-read or unclamped profile.
  GameData data;
  Records::ReadReport r = Records::Read(j, data);
  if (!r.wrongType.empty()) {
    KeepCorrupt(raw, ProfileNotice::Salvaged);
    Debug::LogError("Database: unreadable profile values (" + Records::JoinNames(r.wrongType) +
                    ") take their defaults; the stored text is kept under \"" + Constants::DATABASE_BACKUP + "\"");
  }
  if (!r.missing.empty()) Debug::LogWarning("Database: the profile lacks " + Records::JoinNames(r.missing) + "; using their defaults");
  // Both Records::Read and ClampNumbers report clamped members; a name found by both is listed
  // once in the warning.
  std::vector<std::string> clamped = r.clamped;
  for (auto& name : data.ClampNumbers())
    if (std::find(clamped.begin(), clamped.end(), name) == clamped.end()) clamped.push_back(name);
  if (!clamped.empty())
    Debug::LogWarning("Database: profile values out of range (" + Records::JoinNames(clamped) +
                      ") were clamped into their ranges (0 … " + std::to_string(GameData::kMaxCount) +
                      "; level 0 … " + std::to_string(GameData::MaxOf("level")) + ", loopLevel 0 … " +
                      std::to_string(GameData::kMaxLoop) + ")");
  if (data.PadLists()) Debug::LogWarning("Database: short lists in the profile were padded to their full length");
  database = std::move(data);
  saved_ = database;  // written back at the next change, not rewritten as read
  isLoaded = true;
}

// Changes nothing in the store: no backup copy, no notice, no new profile. ClampNumbers and
// PadLists are not run here, so a caller must check a list's length before indexing it.
std::optional<GameData> Database::ReadStoredProfile() {
  if (!PlayerPrefs::HasKey(Constants::DATABASE)) return std::nullopt;
  auto j = JsonRead::Parse<Records::Json>(PlayerPrefs::GetString(Constants::DATABASE), "Database: the stored profile");
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  GameData data;
  Records::FromJson(j, data);  // unreadable members keep their defaults, as ReadData does
  return data;
}

void Database::ReadData() {
  const PlayerPrefs::OpenReport& open = PlayerPrefs::LastOpen();
  // The settings file held a bad profile and the backup's was used instead.
  if (open.fromBackup && open.rejectedText) KeepCorrupt(*open.rejectedText, ProfileNotice::FromBackup);
  if (auto raw = PlayerPrefs::GetRaw(Constants::DATABASE)) {
    // Decided by the entry being there, not by its being readable: a corrupt profile is replaced
    // by a new one, yet this is not a first session.
    isFirstSession = false;
    ReadStored(*raw);
  } else {
    isFirstSession = true;
    StartNewProfile();
  }
  SetStartDate();
  StartCoroutine(CoCountSession());
}

Routine Database::CoCountSession() {
  // A start that ends within this delay is not counted as a session.
  co_await WaitForSeconds{kCountSessionDelay};
  CountSession();
}


void Database::SaveData() {
  if (!isLoaded) return;
  // Both marks are set together with the write; otherwise Update would see a difference and store
  // the same profile again.
  saved_ = database;
  savedOnTheWay_ = diamondsOnTheWay_;
  if (diamondsOnTheWay_ == 0) {
    PlayerPrefs::SetString(Constants::DATABASE, database.ToJsonText());
    return;
  }
  // The sum goes into a copy so that the balance in memory still grows only as diamonds land. With
  // 100 in hand and 50 on the way, 150 is stored, and the next start, which has none on the way,
  // shows 150.
  GameData stored = database;
  stored.diamond = AddSaturated(stored.diamond, diamondsOnTheWay_);
  PlayerPrefs::SetString(Constants::DATABASE, stored.ToJsonText());
}

// Stores nothing itself; Update notices the change. When n diamonds land, this call with -n and
// SetDiamond(n) belong in the same frame, or Update sees a changed total and stores it.
void Database::AddDiamondsOnTheWay(int amount) { diamondsOnTheWay_ += amount; }

// These setters add to the current value instead of replacing it: SetDiamond(-20) on 100 leaves
// 80.
void Database::SetDiamond(int amout) { database.diamond = AddSaturated(database.diamond, amout); }
void Database::SetItemRollBack(int amout) { database.itemRollBack = AddSaturated(database.itemRollBack, amout); }
void Database::SetItemAddStick(int amout) { database.itemAddStick = AddSaturated(database.itemAddStick, amout); }
void Database::SetItemHint(int amount) { database.itemHint = AddSaturated(database.itemHint, amount); }
// The caller picks the counter by member pointer, for example AddItem(&GameData::itemHint, 1).
void Database::AddItem(int GameData::*item, int amount) { database.*item = AddSaturated(database.*item, amount); }

void Database::SetFreeGem(int amout) {
  int next = database.freeGem + amout;
  // The step runs 0 to 3 and starts over: 2 + 1 gives 3, 3 + 1 gives 0. A larger overshoot also
  // lands on 0, not on the remainder.
  database.freeGem = next < 4 ? next : 0;
}

namespace {
// Grows a list so that `index` fits; false (logged) for a negative index.
bool FitIndex(std::vector<bool>& list, int index, const char* what) {
  if (index < 0) {
    Debug::LogError(std::string("Database: no ") + what + " " + std::to_string(index));
    return false;
  }
  // Index 27 in a list of 27 grows it to 28; the entries added are locked until the caller sets
  // its own.
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, false);
  return true;
}
}  // namespace

void Database::UnlockSkinHop(int skin) {
  if (!FitIndex(database.hopSkins, skin, "hop skin")) return;
  database.hopSkins[static_cast<size_t>(skin)] = true;
  // Unlocking also selects the skin, and an already unlocked one is simply selected again.
  database.curHop = skin;
  SaveData();
}

void Database::UnlockTheme(int themeID) {
  if (!FitIndex(database.themeUnlocked, themeID, "theme")) return;
  database.themeUnlocked[static_cast<size_t>(themeID)] = true;
  database.curTheme = themeID;
  SaveData();
}

void Database::CountSession() {
  // Not saved here; the next Update sees the new count and stores it.
  database.countSession += 1;
  int n = database.countSession;
  if (n >= 1 && n <= 5) Milestones::Attribution(AttributionTokens::SessionCount(n));
}

void Database::SetStartDate() {
  auto now = Clock::Now();
  // The date has its own key outside the profile, so starting a new profile does not reset the
  // count of days.
  if (!PlayerPrefs::HasKey(Constants::DATE_INITIALIZED)) {
    PlayerPrefs::SetString(Constants::DATE_INITIALIZED, Clock::FormatIsoLocal(now));
    dayActive = 0;
    return;
  }
  std::string text = PlayerPrefs::GetString(Constants::DATE_INITIALIZED);
  auto first = Clock::ParseIso8601(text);
  if (!first) {
    Debug::LogError("Database: \"" + std::string(Constants::DATE_INITIALIZED) + "\" is not a date (\"" +
                    text.substr(0, 64) + "\"); storing now instead");
    PlayerPrefs::SetString(Constants::DATE_INITIALIZED, Clock::FormatIsoLocal(now));
    dayActive = 0;
    return;
  }
  // Calendar days of the local wall clock, so a daylight-saving change does
  // not move the count by an hour.
  dayActive = Clock::WholeLocalDaysBetween(*first, now);
}

void Database::OnApplicationPause(bool pause) {
  // Time spent paused (window unfocused) is not play time: count from the resume.
  if (!pause) {
    lastTimePlay = Time::time;
    return;
  }
  // The cast drops the fraction, so a stretch of 12.9 seconds adds 12. Moving lastTimePlay right
  // after keeps a second pause without a resume from counting the same stretch twice.
  database.timePlay += static_cast<int>(Time::time - lastTimePlay);
  lastTimePlay = Time::time;
  SaveData();
  Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE::time_play, std::to_string(database.timePlay));
}

void Database::OnApplicationQuit() { SaveData(); }

bool Database::CheckActiveDay03() { return PlayerPrefs::GetInt(Constants::CHECK_ACTIVE_DAY_03, 0) != 0; }

void Database::ActiveDay03() {
  if (CheckActiveDay03()) return;
  int days = 0;
  // Three logins among the first four entries are enough, so one missed day is allowed. The size
  // check covers a list shorter than four.
  for (size_t i = 0; i < 4 && i < database.CheckLogin.size(); ++i)
    if (database.CheckLogin[i]) ++days;
  if (days < 3) return;
  // The flag lives in its own entry and makes the reports below go out once, however often this is
  // called.
  PlayerPrefs::SetInt(Constants::CHECK_ACTIVE_DAY_03, 1);
  Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_day_play_3);
  int shown = database.GetLevelShow();
  // The reports add up: level 42 or more sends all three events, 30 to 41 the first two.
  if (shown >= 30) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_30_day_play_3);
  if (shown >= 42) Milestones::ReportDay3Pair(ML_EVENT_TYPE::fs3_level_42_day_play_3);
}
