/*
 * Starts a test world on a prepared save and checks whether a notice about a damaged profile
 * appears and what it says. A test fills a Setup first, since the world is built from it, then
 * lets half a second of game time pass before looking at the popup, the database or the stored
 * prefs. A broken save with a backup, one without, and a good one are covered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "profile/GameData.hpp"
#include "support/TestWorld.hpp"
#include "ui/PopupProfileNotice.hpp"

namespace {
// The profile is JSON text held as a string inside the store's JSON, so the store can parse while
// the profile in "v" is torn.
std::string StoreWithLevel(int level) {
  GameData d;
  d.level = level;
  return nlohmann::json{{"omd27", {{"t", "string"}, {"v", d.ToJsonText()}}}}.dump();
}

std::string NoticeText() {
  auto* notice = PopupProfileNotice::instance;
  return notice && notice->textMessage ? notice->textMessage->text : "";
}
}  // namespace

// Through the real start: the store, the profile and the game scene.
TEST(ProfileNotice, ABrokenSaveIsToldOnceAndPlayGoesOnFromTheBackup) {
  TestWorld::Setup setup;
  setup.dataFiles = {{"settings.json.bak", StoreWithLevel(21)},
                     {"settings.json", R"({"omd27": {"t": "string", "v": "{\"level\":30,\"diam"}})"}};
  TestWorld world(setup);
  world.Advance(0.5);
  ASSERT_TRUE(world.IsActive("popupProfileNotice"));
  EXPECT_NE(NoticeText().find("backup"), std::string::npos) << NoticeText();
  // The notice counts levels from one: stored level 21 reads as level 22.
  EXPECT_NE(NoticeText().find("level 22"), std::string::npos) << NoticeText();
  EXPECT_TRUE(world.Press("ButtonKeepPlaying"));
  world.Advance(0.5);
  EXPECT_FALSE(world.IsActive("popupProfileNotice"));
  EXPECT_EQ(Database::instance->database.level, 21);
  EXPECT_EQ(PlayerPrefs::GetString("omd27_corrupt"), R"({"level":30,"diam)");
}

TEST(ProfileNotice, AnUnreadableSaveWithoutBackupSaysANewGameStarted) {
  TestWorld::Setup setup;
  setup.profileJson = "{\"level\": 4";
  TestWorld world(setup);
  world.Advance(0.5);
  ASSERT_TRUE(world.IsActive("popupProfileNotice"));
  EXPECT_NE(NoticeText().find("new game"), std::string::npos) << NoticeText();
}

TEST(ProfileNotice, AGoodSaveShowsNothing) {
  TestWorld::Setup setup;
  setup.dataFiles = {{"settings.json", StoreWithLevel(5)}};
  TestWorld world(setup);
  world.Advance(0.5);
  EXPECT_FALSE(world.IsActive("popupProfileNotice"));
  EXPECT_EQ(Database::instance->database.level, 5);
}
