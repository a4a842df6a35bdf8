/*
 * Tests how the Database component loads, changes and saves the player's profile, and how the
 * store behind it chooses between its main file and its backup. A typical test starts a Database,
 * alters its GameData in memory and compares the stored text; Relaunch() followed by Start()
 * stands for the next launch. Time is moved by hand, so flushes and timers fall at chosen moments.
 * Tests of damaged input put the bad text in place before Start(), because it is read there.
 * Events come back from a shared sink, which is cleared where earlier ones would get in the way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "analytics/FacebookEventManager.hpp"
#include "analytics/Milestones.hpp"
#include "analytics/sdk_fixture.hpp"
#include "profile/Constants.hpp"
#include "profile/Database.hpp"

using namespace tl_test;

namespace {
// Writes a JSON list whose first trueCount entries are true: Bools(3, 1) gives [true,false,false].
std::string Bools(int size, int trueCount) {
  std::string s = "[";
  for (int i = 0; i < size; ++i) s += std::string(i ? "," : "") + (i < trueCount ? "true" : "false");
  return s + "]";
}

// Compared as exact text, so key order and spacing count as well as values. A new profile key or a
// changed default has to be entered here at the place where it is written.
const std::string kNewProfile =
    std::string(R"({"level":0,"levelSpecial":1,"diamond":0,"curHop":0,"curTheme":0,)") +
    R"("sound":true,"music":true,"haptic":true,"noAds":false,)" +  //
    R"("hopSkins":)" + Bools(27, 1) + R"(,"themeUnlocked":)" + Bools(27, 2) +
    R"(,"timePlay":0,"loopLevel":0,"countFullAds":0,"countRewardAds":0,"countSession":0,"dayActive":0,)" +
    R"("CheckLogin":)" + Bools(30, 1) +
    R"(,"itemRollBack":2,"itemAddStick":2,"freeGem":0,"currentLevelChest":0,"numLevelChestUnlock":4,"renderType":1,"itemHint":3,"levelBest":[]})";

class DatabaseTest : public ServiceTest {
 protected:
  Database* Start() { return GameObject::Create("Database")->AddComponent<Database>(); }
  static std::string Stored() { return PlayerPrefs::GetString(Constants::DATABASE); }
};
}  // namespace

TEST_F(DatabaseTest, FirstStartWritesTheNewProfileKeyByKey) {
  auto* db = Start();
  EXPECT_EQ(Database::instance, db);
  EXPECT_TRUE(db->isFirstSession);
  EXPECT_EQ(Stored(), kNewProfile);
  EXPECT_EQ(PlayerPrefs::GetString(Constants::DATE_INITIALIZED), kNow);
  EXPECT_EQ(db->dayActive, 0);
  Frame();  // end-of-frame flush
  EXPECT_NE(ReadFile(dir / "settings.json").find("omd27"), std::string::npos);
}

TEST_F(DatabaseTest, SecondStartReadsTheProfileBackUnchanged) {
  auto* db = Start();
  db->database.level = 12;
  db->database.diamond = 150;
  db->database.hopSkins[3] = true;
  db->database.CheckLogin[1] = true;
  db->SaveData();
  const std::string saved = Stored();
  const GameData before = db->database;

  Relaunch();
  Clock::Advance(3.6 * 86400);
  auto* again = Start();
  EXPECT_FALSE(again->isFirstSession);
  EXPECT_EQ(again->database.ToJsonText(), before.ToJsonText());
  EXPECT_EQ(Stored(), saved);
  EXPECT_EQ(again->dayActive, 3);  // whole days, truncated
}

TEST_F(DatabaseTest, OnlyTheFirstDatabaseClaimsTheInstance) {
  auto* first = Start();
  auto* second = Start();
  EXPECT_EQ(Database::instance, first);
  // The second component does not inherit the role: once the first is gone, instance is null
  // although the test has not destroyed the second.
  GameObject::Destroy(first->gameObject);
  Frame();
  EXPECT_EQ(Database::instance, nullptr);
  (void)second;
}

TEST_F(DatabaseTest, SetFreeGemWrapsToZeroAtFour) {
  // A sum of four or more becomes 0 and is not a remainder: 1 + 5 is 6 and gives 0, where modulo 4
  // would give 2. Adding 0 leaves 3 alone.
  struct Case {
    int from, add, expect;
  } cases[] = {{3, 1, 0}, {2, 1, 3}, {0, 1, 1}, {3, 0, 3}, {1, 5, 0}};
  auto* db = Start();
  for (auto c : cases) {
    db->database.freeGem = c.from;
    db->SetFreeGem(c.add);
    EXPECT_EQ(db->database.freeGem, c.expect) << c.from << " + " << c.add;
  }
}

TEST_F(DatabaseTest, GetLevelShowCountsWrapsAsNineHundred) {
  // The shown level is loop * 900 + level + 1: loop 2 and level 5 give 1800 + 5 + 1 = 1806. The
  // factor stays 900 although level itself can reach 999, as the third case shows.
  struct Case {
    int loop, level, expect;
  } cases[] = {{0, 0, 1}, {1, 100, 1001}, {0, 999, 1000}, {2, 5, 1806}};
  for (auto c : cases) {
    GameData d;
    d.loopLevel = c.loop;
    d.level = c.level;
    EXPECT_EQ(d.GetLevelShow(), c.expect) << c.loop << "/" << c.level;
  }
}

TEST_F(DatabaseTest, CountersChangeInMemoryUntilTheFrameEndsButUnlocksAreSavedAtOnce) {
  auto* db = Start();
  db->SetDiamond(40);
  db->SetDiamond(-15);
  db->SetItemRollBack(3);
  db->SetItemAddStick(-1);
  EXPECT_EQ(db->database.diamond, 25);
  EXPECT_EQ(db->database.itemRollBack, 5);
  EXPECT_EQ(db->database.itemAddStick, 1);
  // No frame has run since the setters, so the store still holds the first profile; the unlocks
  // below write without waiting for one.
  EXPECT_EQ(Stored(), kNewProfile);

  db->UnlockSkinHop(4);
  db->UnlockTheme(6);
  auto j = nlohmann::json::parse(Stored());
  EXPECT_TRUE(j["hopSkins"][4].get<bool>());
  EXPECT_EQ(j["curHop"], 4);
  EXPECT_TRUE(j["themeUnlocked"][6].get<bool>());
  EXPECT_EQ(j["curTheme"], 6);
  EXPECT_EQ(j["diamond"], 25);  // the unlock saves everything changed before it
}

// Any change to the profile, whoever makes it (a win, a reward, a purchase),
// is in the store and on disk by the end of the next frame: a browser tab
// closed then keeps it.
TEST_F(DatabaseTest, AChangeMadeAnywhereIsWrittenByTheNextFrame) {
  auto* db = Start();
  // Lets the write from Start() reach the disk, so that a dirty store further down can come from
  // the cases alone.
  Advance(0.02);
  ASSERT_FALSE(PlayerPrefs::IsDirty());
  const struct {
    const char* what;
    std::function<void(GameData&)> change;
    const char* key;
    int value;
  } cases[] = {
      {"a win", [](GameData& d) { d.level = 1; }, "level", 1},
      {"a diamond credit", [](GameData& d) { d.diamond += 3; }, "diamond", 3},
      {"a booster reward", [](GameData& d) { d.itemRollBack += 2; }, "itemRollBack", 4},
      {"a watched advert", [](GameData& d) { d.countRewardAds += 1; }, "countRewardAds", 1},
  };
  // The cases add up on one profile and are compared with absolute values: itemRollBack starts at
  // 2, so a reward of 2 is stored as 4.
  for (auto& c : cases) {
    c.change(db->database);
    Advance(0.02);
    EXPECT_EQ(nlohmann::json::parse(Stored())[c.key], c.value) << c.what;
    EXPECT_FALSE(PlayerPrefs::IsDirty()) << c.what << " is on disk";
  }
  int writes = 0;
  PlayerPrefs::SetSavedHook([&writes] { ++writes; });
  Advance(0.2);
  // The hook holds a reference to the local counter, so it has to be taken off before this
  // function returns.
  PlayerPrefs::SetSavedHook(nullptr);
  EXPECT_EQ(writes, 0) << "an unchanged profile is not written again";
}

TEST_F(DatabaseTest, SessionIsCountedFiveSecondsAfterStartEvenAcrossAPause) {
  auto* db = Start();
  Advance(1);
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  // 1 + 3.9 is 4.9 seconds, just short of five, and the next 0.2 makes 5.1. A timer started again
  // by the pause would stand at 4.1 and count nothing.
  Advance(3.9);
  EXPECT_EQ(db->database.countSession, 0);
  Advance(0.2);
  EXPECT_EQ(db->database.countSession, 1);
  auto attribution = Names("attribution");
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0], *AttributionTokens::Find("session_1"));
}

TEST_F(DatabaseTest, SessionsOneToFiveEachSendTheirOwnTokenAndLaterOnesNone) {
  std::vector<std::string> sent;
  for (int run = 1; run <= 7; ++run) {
    if (run > 1) Relaunch();
    sdk::EventSink::Clear();
    auto* db = Start();
    Advance(5.1);
    EXPECT_EQ(db->database.countSession, run);
    auto tokens = Names("attribution");
    if (run <= 5) {
      ASSERT_EQ(tokens.size(), 1u) << "session " << run;
      EXPECT_EQ(tokens[0], *AttributionTokens::Find("session_" + std::to_string(run)));
      sent.push_back(tokens[0]);
    } else {
      EXPECT_TRUE(tokens.empty()) << "session " << run;
    }
    db->SaveData();
  }
  std::sort(sent.begin(), sent.end());
  // unique() finds equal neighbours only, hence the sort; getting the end back means that the five
  // tokens all differ.
  EXPECT_EQ(std::unique(sent.begin(), sent.end()), sent.end());
}

TEST_F(DatabaseTest, PauseAddsWholeSecondsSavesAndReportsTimePlay) {
  OpenAnalyticsGate();
  auto* db = Start();
  Advance(12.5);
  Engine::SetPaused(true);
  EXPECT_EQ(db->database.timePlay, 12);
  EXPECT_EQ(nlohmann::json::parse(Stored())["timePlay"], 12);
  Engine::SetPaused(false);  // resuming changes nothing
  Advance(3.7);
  Engine::SetPaused(true);
  // Each stretch is cut to whole seconds by itself: 12.5 gives 12 and 3.7 gives 3, so 15. Cutting
  // the sum, 16.2, would have given 16.
  EXPECT_EQ(db->database.timePlay, 15);

  auto props = Events("user_property");
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0].name, "time_play");
  EXPECT_EQ(props[0].params["value"], "12");
  EXPECT_EQ(props[1].params["value"], "15");
}

TEST_F(DatabaseTest, QuitSavesTheProfile) {
  auto* db = Start();
  db->database.level = 9;
  Engine::Quit();
  EXPECT_EQ(nlohmann::json::parse(Stored())["level"], 9);
}

TEST_F(DatabaseTest, ActiveDay03SendsItsPairsOnce) {
  GameObject::Create("FacebookEventManager")->AddComponent<FacebookEventManager>();
  PlayerPrefs::SetFloat(Constants::Total_Revenue, 0.25f);
  auto* db = Start();
  // Three of the first four entries are set, the fewest that pass, and the gap at entry 1 shows
  // that the days need not be consecutive.
  db->database.CheckLogin[0] = true;
  db->database.CheckLogin[1] = false;
  db->database.CheckLogin[2] = true;
  db->database.CheckLogin[3] = true;
  db->database.level = 29;  // shown 30: the level-30 pair too, not the level-42 one
  sdk::EventSink::Clear();

  db->ActiveDay03();
  EXPECT_TRUE(Database::CheckActiveDay03());
  std::vector<std::string> expect = {
      "analytics:fs3_day_play_3",          "analytics:fs4_day_play_3",          "social:fs3_day_play_3",
      "social:fs4_day_play_3",             "analytics:fs3_level_30_day_play_3", "analytics:fs4_level_30_day_play_3",
      "social:fs3_level_30_day_play_3",    "social:fs4_level_30_day_play_3"};
  EXPECT_EQ(Names(), expect);
  auto all = Events();
  // In the first two pairs the fs3 event carries the revenue, as a parameter for analytics and as
  // value for social, and the fs4 event carries none.
  EXPECT_EQ(all[0].params.dump(), R"({"value":0.25})");
  EXPECT_TRUE(all[1].params.empty());
  EXPECT_EQ(all[2].value, 0.25);
  EXPECT_FALSE(all[3].value.has_value());

  sdk::EventSink::Clear();
  // The first call has marked the check as done, so this one sends nothing although the login days
  // still qualify.
  db->ActiveDay03();
  EXPECT_TRUE(Events().empty());
}

TEST_F(DatabaseTest, ActiveDay03NeedsThreeOfTheFirstFourLoginDays) {
  auto* db = Start();
  db->database.CheckLogin = {true, false, false, true, true, true};  // days 4 and 5 do not count
  db->ActiveDay03();
  EXPECT_FALSE(Database::CheckActiveDay03());
  EXPECT_TRUE(Events("analytics").empty());
}

// ---- stored profiles that are not what this version writes ----

TEST_F(DatabaseTest, UnparseableProfileIsKeptAsideAndANewOneStarted) {
  LogRecorder log;
  PlayerPrefs::SetString(Constants::DATABASE, "{\"level\": 40, \"diam");
  auto* db = Start();
  EXPECT_EQ(PlayerPrefs::GetString(Constants::DATABASE_BACKUP), "{\"level\": 40, \"diam");
  EXPECT_TRUE(log.Has("ERROR", "omd27_corrupt"));
  EXPECT_EQ(Stored(), kNewProfile);
  EXPECT_FALSE(db->isFirstSession);  // the install is not new
}

// A profile saved before hints existed: every value it holds is read as it
// was, and the hint count starts where a new player's does.
TEST_F(DatabaseTest, AProfileFromBeforeHintsLoadsUnchangedWithThreeHints) {
  std::string before = kNewProfile;
  // Each cut takes the comma before the key along, so the text stays valid JSON. If kNewProfile no
  // longer holds the text, find() gives npos and replace() throws, so the test fails and does not
  // run on an unaltered profile.
  before.replace(before.find(R"(,"levelBest":[])"), std::string(R"(,"levelBest":[])").size(), "");
  before.replace(before.find(R"(,"itemHint":3)"), std::string(R"(,"itemHint":3)").size(), "");
  before.replace(before.find(R"("diamond":0)"), std::string(R"("diamond":0)").size(), R"("diamond":250)");
  before.replace(before.find(R"("itemRollBack":2)"), std::string(R"("itemRollBack":2)").size(), R"("itemRollBack":9)");
  PlayerPrefs::SetString(Constants::DATABASE, before);
  auto* db = Start();
  EXPECT_EQ(db->database.diamond, 250);
  EXPECT_EQ(db->database.itemRollBack, 9);
  EXPECT_EQ(db->database.itemAddStick, 2);
  EXPECT_EQ(db->database.itemHint, 3);
  EXPECT_FALSE(PlayerPrefs::HasKey(Constants::DATABASE_BACKUP));  // nothing was set aside
  db->SaveData();
  // The closing brace is left out of the comparison because the saved text goes on there with the
  // added keys.
  EXPECT_EQ(Stored().substr(0, before.size() - 1), before.substr(0, before.size() - 1));  // the old keys, in their order
}

TEST_F(DatabaseTest, AProfileFromBeforeBestTicksLoadsUnchangedAndTheTicksAreKept) {
  std::string before = kNewProfile;
  before.replace(before.find(R"(,"levelBest":[])"), std::string(R"(,"levelBest":[])").size(), "");
  before.replace(before.find(R"("level":0)"), std::string(R"("level":0)").size(), R"("level":40)");
  PlayerPrefs::SetString(Constants::DATABASE, before);
  auto* db = Start();
  EXPECT_EQ(db->database.level, 40);
  EXPECT_TRUE(db->database.levelBest.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(Constants::DATABASE_BACKUP));
  // Marked out of order and with a repeat; the list comes back sorted and without the duplicate.
  db->database.MarkBestSolved(7);
  db->database.MarkBestSolved(3);
  db->database.MarkBestSolved(7);
  db->SaveData();
  EXPECT_EQ(Stored().substr(0, before.size() - 1), before.substr(0, before.size() - 1));  // the old keys, in their order
  Relaunch();
  db = Start();
  EXPECT_EQ(db->database.levelBest, (std::vector<int>{3, 7}));
  EXPECT_TRUE(db->database.IsBestSolved(3));
  EXPECT_FALSE(db->database.IsBestSolved(4));
}

TEST_F(DatabaseTest, StoredBestTicksOutsideTheLevelsAreDroppedWithAWarning) {
  LogRecorder log;
  PlayerPrefs::SetString(Constants::DATABASE, R"({"level":40,"levelBest":[9,2,2,-1,0,)" +
                                                  std::to_string(GameData::kMaxLevelShown + 1) + "]}");
  auto* db = Start();
  // Of 9, 2, 2, -1, 0 and one past kMaxLevelShown, the last three are dropped, the repeated 2 is
  // merged and the rest is sorted.
  EXPECT_EQ(db->database.levelBest, (std::vector<int>{2, 9}));
  EXPECT_TRUE(log.Has("WARNING", "levelBest"));
  EXPECT_FALSE(PlayerPrefs::HasKey(Constants::DATABASE_BACKUP));
}

TEST_F(DatabaseTest, MissingKeysTakeDefaultsAndShortListsArePadded) {
  LogRecorder log;
  PlayerPrefs::SetString(Constants::DATABASE, R"({"level":7,"diamond":40,"hopSkins":[true,true],"CheckLogin":[true]})");
  auto* db = Start();
  const auto& d = db->database;
  EXPECT_EQ(d.level, 7);
  EXPECT_EQ(d.diamond, 40);
  EXPECT_EQ(d.itemRollBack, 2);
  EXPECT_EQ(d.numLevelChestUnlock, 4);
  // The two stored entries stay in front and the list is filled up to 27 with false; a key that is
  // absent altogether takes the new player's value.
  ASSERT_EQ(d.hopSkins.size(), 27u);
  EXPECT_TRUE(d.hopSkins[1]);
  EXPECT_FALSE(d.hopSkins[26]);
  EXPECT_EQ(d.CheckLogin.size(), 30u);
  EXPECT_EQ(d.themeUnlocked.size(), 27u);
  EXPECT_TRUE(log.Has("WARNING", "lacks"));
  EXPECT_FALSE(PlayerPrefs::HasKey(Constants::DATABASE_BACKUP));  // nothing was lost
  db->ActiveDay03();  // reads entries 0 … 3 of the padded list safely
}

TEST_F(DatabaseTest, UnreadableValueKeepsTheStoredTextAside) {
  LogRecorder log;
  const std::string raw = R"({"level":"seven","diamond":40})";
  PlayerPrefs::SetString(Constants::DATABASE, raw);
  auto* db = Start();
  // One bad value costs that value alone: level falls to its default while diamond is still read.
  // The whole text goes to the backup key, as the next save of the profile would otherwise lose
  // what level held.
  EXPECT_EQ(db->database.level, 0);
  EXPECT_EQ(db->database.diamond, 40);
  EXPECT_EQ(PlayerPrefs::GetString(Constants::DATABASE_BACKUP), raw);
  EXPECT_TRUE(log.Has("ERROR", "level"));
}

TEST_F(DatabaseTest, UnreadableFirstStartDateIsReplacedByNow) {
  LogRecorder log;
  PlayerPrefs::SetString(Constants::DATE_INITIALIZED, "the tenth of March");
  auto* db = Start();
  EXPECT_TRUE(log.Has("ERROR", "date_initialized"));
  EXPECT_EQ(PlayerPrefs::GetString(Constants::DATE_INITIALIZED), kNow);
  EXPECT_EQ(db->dayActive, 0);
}

TEST_F(DatabaseTest, UnlockOutsideTheListsGrowsThemOrIsRefused) {
  LogRecorder log;
  auto* db = Start();
  // Index 30 needs 31 entries, so the list grows from 27. A negative index has no place in a list,
  // so the theme call below leaves curTheme as it was.
  db->UnlockSkinHop(30);
  EXPECT_EQ(db->database.hopSkins.size(), 31u);
  EXPECT_TRUE(db->database.hopSkins[30]);
  db->UnlockTheme(-1);
  EXPECT_EQ(db->database.curTheme, 0);
  EXPECT_TRUE(log.Has("ERROR", "theme"));
}

// ---- the store trusts only a complete profile ----

namespace {
class StoreTrustTest : public DatabaseTest {
 protected:
  void SetUp() override {
    // Comes ahead of the base SetUp() so that the rule is already in force for a store opened
    // there.
    Database::TrustOnlyValidProfiles();
    DatabaseTest::SetUp();
  }
  std::string Main() const { return dir / "settings.json"; }
  std::string Bak() const { return dir / "settings.json.bak"; }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
    return out;
  }
  // Builds a store file by hand. The profile is JSON text held as a string in v, so reading the
  // level back takes two parses.
  static std::string StoreWithLevel(int level) {
    GameData d;
    d.level = level;
    return nlohmann::json{{"omd27", {{"t", "string"}, {"v", d.ToJsonText()}}}}.dump();
  }
  // One launch that changes the profile and saves it.
  void PlayAndSave(int diamonds) {
    auto* db = Start();
    db->database.diamond = diamonds;
    db->SaveData();
    ASSERT_TRUE(PlayerPrefs::Save());
  }
};
}  // namespace

TEST_F(StoreTrustTest, AnUntrustedStoreNeverReplacesAGoodBackup) {
  struct Case {
    const char* name;
    std::string main;
    const char* keptText;  // expected under "omd27_corrupt", nullptr when none
  };
  // Each text is valid JSON but lacks a complete profile. keptText is what the omd27 entry held:
  // the string itself, 5 for the wrong type, or the whole entry in compact form when it has no v.
  // Without an entry there is nothing to set aside, and profileNotice stays None.
  const Case cases[] = {
      {"empty object", "{}", nullptr},
      {"no profile entry", R"({"rated": {"t": "int", "v": 1}})", nullptr},
      {"entry without a value", R"({"omd27": {"t": "string"}})", R"({"t":"string"})"},
      {"wrong-typed entry", R"({"omd27": {"t": "int", "v": 5}})", "5"},
      {"truncated profile", R"({"omd27": {"t": "string", "v": "{\"level\":12,\"dia"}})", R"({"level":12,"dia)"},
      {"profile with a wrong-typed value", R"({"omd27": {"t": "string", "v": "{\"level\":\"x\"}"}})", R"({"level":"x"})"},
      {"profile of nothing known", R"({"omd27": {"t": "string", "v": "{\"x\":1}"}})", R"({"x":1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    for (auto& f : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(f.path());
    WriteFile(Bak(), StoreWithLevel(22));
    WriteFile(Main(), c.main);

    LogRecorder log;
    PlayerPrefs::Open(dir.str());
    EXPECT_TRUE(PlayerPrefs::LastOpen().fromBackup);
    EXPECT_TRUE(log.Has("WARNING", "settings.json.bak"));
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), c.main);  // kept as it was, never overwritten
    auto* db = Start();
    EXPECT_EQ(db->database.level, 22);
    EXPECT_FALSE(db->isFirstSession);
    EXPECT_EQ(db->profileNotice, c.keptText ? Database::ProfileNotice::FromBackup : Database::ProfileNotice::None);
    if (c.keptText) {
      EXPECT_EQ(PlayerPrefs::GetString(Constants::DATABASE_BACKUP), c.keptText);
    }

    // Two saves later the good level is in both files and still read back.
    PlayAndSave(7);
    Relaunch();
    PlayAndSave(8);
    Relaunch();
    EXPECT_EQ(Start()->database.level, 22);
    // A good main file alone would hide a backup overwritten by the bad one, so the backup is
    // opened as well.
    auto bak = nlohmann::json::parse(ReadFile(Bak()));
    EXPECT_EQ(nlohmann::json::parse(bak["omd27"]["v"].get<std::string>())["level"], 22);
  }
}

TEST_F(StoreTrustTest, WithoutAGoodBackupBothFilesAreKeptAndTheProfileSalvaged) {
  PlayerPrefs::Close();
  WriteFile(Bak(), "{\"omd27\": ");
  WriteFile(Main(), R"({"omd27": {"t": "string", "v": "{\"level\":\"x\",\"diamond\":40}"}})");
  LogRecorder log;
  PlayerPrefs::Open(dir.str());
  // Neither file has a complete profile: the backup is cut off and the main one has a level that
  // is not a number. With no better source, the readable values of the main one are used, and
  // Salvaged tells this apart from FromBackup.
  EXPECT_EQ(AsideFiles().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(Bak()));
  auto* db = Start();
  EXPECT_EQ(db->database.diamond, 40);  // what could be read is kept
  EXPECT_EQ(db->profileNotice, Database::ProfileNotice::Salvaged);
  ASSERT_TRUE(PlayerPrefs::Save());
  Relaunch();
  EXPECT_EQ(Start()->database.diamond, 40);
}

TEST_F(StoreTrustTest, AStoreFromBeforeTheFirstProfileIsUsedQuietly) {
  PlayerPrefs::Close();
  // The same kind of store as the "no profile entry" case above, but here no backup exists to be
  // preferred, so the file is used and not moved aside.
  WriteFile(Main(), R"({"FIRSTOPEN": {"t": "int", "v": 1}})");
  LogRecorder log;
  PlayerPrefs::Open(dir.str());
  EXPECT_EQ(PlayerPrefs::GetInt("FIRSTOPEN"), 1);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_FALSE(log.Has("ERROR", ""));
  EXPECT_TRUE(Start()->isFirstSession);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayAndSave(3);  // the profile-less file is not linked over the backup
  auto bak = nlohmann::json::parse(ReadFile(Bak()));
  EXPECT_TRUE(bak.contains("omd27"));
}

// Root reads every file, so a root run opens the store as an unprivileged
// user (the effective id only; it is given back at the end of the scope).
class UnprivilegedScope {
 public:
  explicit UnprivilegedScope(const std::string& folder) {
    if (::geteuid() != 0) return;
    // Done while still root: renaming a file needs write access to its folder, which the lowered
    // id may otherwise lack.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    dropped_ = ::seteuid(kNobody) == 0;
  }
  ~UnprivilegedScope() {
    if (dropped_) (void)::seteuid(0);
  }
  // Asks for the present id and not for dropped_, so it also holds for a run that was not root to
  // begin with.
  bool ok() const { return ::geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool dropped_ = false;
};

TEST_F(StoreTrustTest, AnUnreadableNewerStoreIsMovedAsideNotRenamedOver) {
  PlayerPrefs::Close();
  WriteFile(Bak(), StoreWithLevel(12));
  WriteFile(Main(), StoreWithLevel(22));
  std::filesystem::permissions(Main(), std::filesystem::perms::none);
  LogRecorder log;
  {
    // The inner block gives the id back before the files are examined, so the later steps run as
    // the original user.
    UnprivilegedScope user(dir.str());
    if (!user.ok()) GTEST_SKIP() << "cannot leave root to make a file unreadable";
    PlayerPrefs::Open(dir.str());
  }
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // The empty permissions moved along with the file, so reading is allowed again before its text
  // is compared.
  std::filesystem::permissions(aside[0], std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadFile(aside[0]), StoreWithLevel(22));
  EXPECT_TRUE(log.Has("ERROR", "cannot be read"));
  EXPECT_EQ(Start()->database.level, 12);
}

TEST_F(StoreTrustTest, ValuesBeyondWhatTheGameStoresAreClamped) {
  LogRecorder log;
  // loopLevel is 2^32 + 12, which cut to 32 bits would pass as a believable 12; it has to clamp to
  // the top. -5 rises to 0, and 12.0 is accepted as a whole number.
  PlayerPrefs::SetString(Constants::DATABASE,
                         R"({"level":1e30,"diamond":2147483647,"loopLevel":4294967308,"itemRollBack":-5,"timePlay":12.0})");
  auto* db = Start();
  // The level counters to levels the game has, so the shown level still fits an int.
  EXPECT_EQ(db->database.level, GameData::kLevelCount - 1);
  EXPECT_EQ(db->database.diamond, GameData::kMaxCount);
  EXPECT_EQ(db->database.loopLevel, GameData::kMaxLoop);
  // With both counters at their top the sum is kMaxLoop * 900 + kLevelCount, the highest level
  // shown.
  EXPECT_EQ(db->database.GetLevelShow(), GameData::kMaxLevelShown);
  EXPECT_EQ(db->database.itemRollBack, 0);
  EXPECT_EQ(db->database.timePlay, 12);
  EXPECT_TRUE(log.Has("WARNING", "loopLevel"));
  db->SetDiamond(9);  // a win's reward after the clamp stays positive
  EXPECT_EQ(db->database.diamond, GameData::kMaxCount + 9);
  db->database.diamond = std::numeric_limits<int>::max();
  // The sum stops at the top of int, where plain signed addition would overflow with undefined
  // behaviour.
  db->SetDiamond(10);
  EXPECT_EQ(db->database.diamond, std::numeric_limits<int>::max());
}

TEST_F(DatabaseTest, TimeSpentPausedIsNotPlayTime) {
  auto* db = Start();
  Advance(10);
  Engine::SetPaused(true);
  EXPECT_EQ(db->database.timePlay, 10);
  Advance(300);  // the window is unfocused; frames still run
  Engine::SetPaused(false);
  Advance(5);
  Engine::SetPaused(true);
  // 10 + 5 = 15: the 300 seconds between pause and resume add nothing.
  EXPECT_EQ(db->database.timePlay, 15);
}
