/*
 * Drives the settings store through saving, crashing, corruption and recovery, mostly by closing
 * it, altering its files and opening it again. A save goes to a temporary file that is renamed
 * over the main one, with the previous main file kept as the backup; on opening, an unusable main
 * file is moved aside and the backup is used. The store, its hooks and the clock are static state,
 * so tests detach the hooks they set and the fixture closes the store. Two tests run without the
 * fixture to cover a store that was not opened or cannot write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/clock.hpp"
#include "engine/prefs.hpp"
#include "test_util.hpp"

using namespace services_test;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Open(dir.str()); }
  void TearDown() override {
    // Closing can still write, so it has to happen before dir is destroyed.
    PlayerPrefs::Close();
    // One test fixes the time, which would otherwise stay fixed for the tests after it.
    Clock::UseSystem();
  }
  // Values read after this come from disk, not from what was left in memory.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.str());
  }
  std::string Main() const { return dir / "settings.json"; }
  std::string Bak() const { return dir / "settings.json.bak"; }
  std::string Tmp() const { return dir / "settings.json.tmp"; }
  // Returns bare file names, so callers prepend dir. The order is whatever the directory listing
  // gives; the tests expect at most one entry.
  std::vector<std::string> CorruptFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
        out.push_back(e.path().filename().string());
    return out;
  }
  // Saves a store holding only "level" = n.
  void SaveLevel(int n) {
    PlayerPrefs::SetInt("level", n);
    ASSERT_TRUE(PlayerPrefs::Save());
  }

  TempDir dir;
};

// Compares floats exactly, where == would treat 0 and -0 as equal.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

TEST_F(PrefsTest, ValuesSurviveReopenWithTheirTypes) {
  PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("tenth", 0.1f);
  PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
  // JSON has no number for NaN or infinity, so the store must write these in some other form and
  // still return them as floats.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("neginf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("text", "Xin chào \"quoted\"\nline");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("json", R"({"notificationID":[17,42]})");
  PlayerPrefs::SetInt("overwritten", 1);
  // Setting a key again replaces its type as well, which is why GetInt returns its default of -1
  // further down.
  PlayerPrefs::SetString("overwritten", "now text");
  Reopen();  // Close flushes without an explicit Save

  EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Bits(PlayerPrefs::GetFloat("tenth")), Bits(0.1f));
  EXPECT_EQ(Bits(PlayerPrefs::GetFloat("tiny")), Bits(1.17549435e-38f));
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("neginf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("text"), "Xin chào \"quoted\"\nline");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("json"), R"({"notificationID":[17,42]})");
  EXPECT_EQ(PlayerPrefs::GetString("overwritten"), "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("overwritten", -1), -1);

  auto file = nlohmann::json::parse(ReadFile(Main()));
  EXPECT_EQ(file["max"], (nlohmann::json{{"t", "int"}, {"v", 2147483647}}));
  EXPECT_EQ(file["tenth"]["t"], "float");
  // The shortest decimal that gives the same float is stored; widening 0.1f to double would have
  // written 0.10000000149011612.
  EXPECT_EQ(file["tenth"]["v"].dump(), "0.1");
  EXPECT_EQ(file["text"]["t"], "string");
}

TEST_F(PrefsTest, GetterOfAnotherTypeOrMissingKeyReturnsTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  // The text looks like a number, but the getters do not convert between types.
  PlayerPrefs::SetString("s", "7");
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::DeleteAll();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PrefsTest, FlushWritesOnlyWhenSomethingChanged) {
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  PlayerPrefs::SetInt("a", 1);
  EXPECT_TRUE(PlayerPrefs::IsDirty());
  ASSERT_TRUE(PlayerPrefs::FlushIfDirty());
  EXPECT_FALSE(PlayerPrefs::IsDirty());

  // With the file gone, a flush that wrote anything would bring it back.
  fs::remove(Main());
  PlayerPrefs::SetInt("a", 1);  // same value: no change
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  // With nothing to write the flush still reports success, so false is left to mean a failed save.
  EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
  EXPECT_FALSE(fs::exists(Main()));

  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
  EXPECT_TRUE(fs::exists(Main()));
  EXPECT_FALSE(fs::exists(Tmp()));
}

// The browser copies the data folder to its storage from this hook, so it must
// run once per real write, after the file is complete, and never for a failure.
TEST_F(PrefsTest, SavedHookRunsAfterEachCompletedWriteOnly) {
  std::vector<std::string> seen;
  // Reads the file inside the hook, so seen records what was on disk at that moment; a hook run
  // before the rename would record "<missing>" on the first save.
  PlayerPrefs::SetSavedHook([&] { seen.push_back(Files::ReadAll(Main()).value_or("<missing>")); });
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(PlayerPrefs::Save());  // nothing changed: nothing written
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("\"a\""), std::string::npos);

  // The temporary file gets written but the rename does not happen, so the save failed and the
  // hook must stay silent.
  PlayerPrefs::SetTestHooks({Files::CrashPoint::BeforeRename});
  PlayerPrefs::SetInt("a", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(seen.size(), 1u);
  // The hook refers to the local vector, which is gone by the time TearDown closes the store.
  PlayerPrefs::SetSavedHook(nullptr);
}

// A value changed and changed back before the save leaves the same bytes: the
// file and its backup are not written (nor synced) again; a real change is.
TEST_F(PrefsTest, SaveOfBytesAlreadyOnDiskWritesNothing) {
  // A save renames a new file into place, which changes the inode, so an unchanged inode shows
  // that nothing was written. Zero stands for a file that cannot be examined.
  auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  int writes = 0;
  PlayerPrefs::SetSavedHook([&] { ++writes; });
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto first = inode(Main());
  ASSERT_NE(first, ino_t{0});
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetInt("a", 1);
  // Setting a different value marks the store as changed even if a later one restores it; the
  // comparison with the bytes on disk is left to Save.
  EXPECT_TRUE(PlayerPrefs::IsDirty());
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::IsDirty());
  EXPECT_EQ(inode(Main()), first);
  EXPECT_EQ(writes, 1);

  PlayerPrefs::SetInt("a", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(inode(Main()), first);
  EXPECT_EQ(writes, 2);
  EXPECT_NE(Files::ReadAll(Main()).value_or("").find("3"), std::string::npos);

  // Gone from disk: written again even with the same bytes.
  fs::remove(Main());
  // Going to 4 and back marks the store as changed while the bytes stay those of the last save, so
  // only the missing file can cause this write.
  PlayerPrefs::SetInt("a", 4);
  PlayerPrefs::SetInt("a", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(Main()));
  EXPECT_EQ(writes, 3);
  PlayerPrefs::SetSavedHook(nullptr);
}

TEST_F(PrefsTest, EachSaveKeepsThePreviousFileAsBackup) {
  SaveLevel(1);
  // The first save has no earlier file to keep.
  EXPECT_FALSE(fs::exists(Bak()));
  SaveLevel(2);
  SaveLevel(3);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(Bak()))["level"]["v"], 2);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(Main()))["level"]["v"], 3);
}

TEST_F(PrefsTest, InterruptedSaveLeavesThePreviousStateLoadable) {
  for (auto crash : {Files::CrashPoint::MidTempWrite, Files::CrashPoint::BeforeRename}) {
    SCOPED_TRACE(static_cast<int>(crash));
    SaveLevel(1);
    PlayerPrefs::SetTestHooks({crash});
    PlayerPrefs::SetInt("level", 2);
    EXPECT_FALSE(PlayerPrefs::FlushIfDirty());
    EXPECT_TRUE(fs::exists(Tmp()));  // what the dead process left behind

    LogCapture errors;
    // Reopen goes through Close, which normally flushes, yet the pending 2 must not be written
    // after the simulated crash. The leftover temporary file is deleted and not loaded.
    Reopen();
    EXPECT_FALSE(fs::exists(Tmp()));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    // An interrupted save is an ordinary event for the store, so nothing is reported and no file
    // is set aside.
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_TRUE(CorruptFiles().empty());
  }
}

TEST_F(PrefsTest, TornOrGarbageFileIsMovedAsideAndTheBackupIsUsed) {
  SaveLevel(1);
  SaveLevel(2);  // backup now holds level 1
  std::string good = ReadFile(Main());
  struct Case {
    const char* name;
    std::string content;
  };
  // The length given for the binary case is needed because the text starts with a zero byte, where
  // a plain C string would end.
  for (const Case& c : {Case{"truncated", good.substr(0, good.size() / 2)}, Case{"empty", ""},
                        Case{"not an object", "[1,2]"}, Case{"binary", std::string("\0\xff\x01", 3)}}) {
    SCOPED_TRACE(c.name);
    // The store is closed before its file is replaced, so a later flush cannot overwrite the
    // damaged content.
    PlayerPrefs::Close();
    // The clock is fixed, so the file from the previous pass would have the same name as the new
    // one.
    for (auto& f : CorruptFiles()) fs::remove(dir / f);
    WriteFile(Main(), c.content);
    // The name of the file set aside ends in Unix seconds, and this time is 1798702200.
    Clock::SetFixed(*Clock::ParseIso8601("2026-12-31T07:30:00Z"));

    LogCapture errors;
    PlayerPrefs::Open(dir.str());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    ASSERT_EQ(CorruptFiles(), std::vector<std::string>{"settings.json.corrupt-1798702200"});
    // The damaged bytes are kept as they were, so they can still be examined.
    EXPECT_EQ(ReadFile(dir / "settings.json.corrupt-1798702200"), c.content);
    EXPECT_TRUE(errors.Contains("settings.json"));
    // The restored state is on disk again as the main file.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(Main()))["level"]["v"], 1);
  }
}

TEST_F(PrefsTest, CorruptFileWithoutUsableBackupStartsEmpty) {
  struct Case {
    const char* name;
    bool withBackup;
  };
  for (const Case& c : {Case{"no backup", false}, Case{"corrupt backup", true}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    fs::remove(Bak());
    if (c.withBackup) WriteFile(Bak(), "{\"level\":");
    WriteFile(Main(), "{\"level\": {\"t\": \"int\", ");

    LogCapture errors;
    PlayerPrefs::Open(dir.str());
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    // One error for each unusable file: the main file alone gives 1, together with a broken backup
    // 2.
    EXPECT_EQ(errors.lines.size(), c.withBackup ? 2u : 1u);
    // There was no state to restore, so no new main file is written when opening.
    EXPECT_FALSE(fs::exists(Main()));
    for (auto& f : CorruptFiles()) fs::remove(dir / f);
  }
}

TEST_F(PrefsTest, CorruptMainNeverReplacesAGoodBackup) {
  SaveLevel(1);
  SaveLevel(2);
  std::string backup = ReadFile(Bak());
  PlayerPrefs::Close();
  WriteFile(Main(), "garbage");
  {
    LogCapture quiet;
    PlayerPrefs::Open(dir.str());
  }
  EXPECT_EQ(ReadFile(Bak()), backup);
  SaveLevel(5);
  // Opening wrote level 1 back as the main file, so saving 5 keeps that 1 as the backup and not
  // the garbage.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(Bak()))["level"]["v"], 1);
}

TEST_F(PrefsTest, MissingMainFileFallsBackToBackup) {
  // E.g. a crash right after a corrupt file was moved aside.
  SaveLevel(1);
  SaveLevel(2);
  PlayerPrefs::Close();
  fs::remove(Main());
  LogCapture warnings("WARNING");
  PlayerPrefs::Open(dir.str());
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  EXPECT_TRUE(warnings.Contains("settings.json.bak"));
}

TEST_F(PrefsTest, MalformedEntriesAreSkippedWithoutDiscardingTheFile) {
  PlayerPrefs::Close();
  // Each bad entry fails in its own way: 3000000000 is above the int limit of 2147483647, 1.5 is
  // not whole, and "bare" lacks the type wrapper. The whole number 2 is accepted for a float.
  WriteFile(Main(), R"({
    "good": {"t": "int", "v": 4},
    "text-as-int": {"t": "int", "v": "x"},
    "too-big": {"t": "int", "v": 3000000000},
    "fraction-as-int": {"t": "int", "v": 1.5},
    "bare": 5,
    "unknown-type": {"t": "bool", "v": true},
    "f": {"t": "float", "v": 2}
  })");
  LogCapture warnings("WARNING");
  PlayerPrefs::Open(dir.str());
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.f);
  for (auto key : {"text-as-int", "too-big", "fraction-as-int", "bare", "unknown-type"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  // Five bad entries give five warnings, while "good" and "f" load as usual.
  EXPECT_EQ(warnings.lines.size(), 5u);
  EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(PrefsTest, InvalidUtf8TextDoesNotStopSaving) {
  // The byte 0xff cannot occur in UTF-8. The "b" is added separately because inside the literal it
  // would be read as part of the hex escape.
  PlayerPrefs::SetString("bad", std::string("a\xff") + "b");
  PlayerPrefs::SetInt("level", 9);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
  // Just the key is checked, since the text may not come back byte for byte.
  EXPECT_TRUE(PlayerPrefs::HasKey("bad"));
}

TEST(PrefsNoStore, SaveWithoutOpenWritesNothingAndSaysSo) {
  // Starts from a closed store whatever ran earlier in this process.
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("a", 1);
  LogCapture warnings("WARNING");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::FlushIfDirty());
  // Both calls fail, but the reason is reported once.
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(PlayerPrefs::SettingsPath(), "");
  PlayerPrefs::Close();
}

TEST(PrefsNoStore, UnwritableDirectoryKeepsValuesInMemoryAndRetries) {
  TempDir dir;
  std::string blocked = dir / "blocked";
  // A plain file in the folder's place blocks the store without relying on permissions, which
  // would not stop a test run as root.
  WriteFile(blocked, "a file where the data folder should be");
  LogCapture errors;
  PlayerPrefs::Open(blocked);
  PlayerPrefs::SetInt("a", 3);
  EXPECT_FALSE(PlayerPrefs::FlushIfDirty());
  EXPECT_FALSE(PlayerPrefs::FlushIfDirty());
  // The value still counts as unsaved, so a later flush tries again.
  EXPECT_TRUE(PlayerPrefs::IsDirty());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  EXPECT_FALSE(errors.lines.empty());
  PlayerPrefs::Close();
}

TEST_F(PrefsTest, ASettingsFileThatIsNoRegularFileIsMovedAsideWithoutBlocking) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"directory", [](const std::string& p) { fs::create_directory(p); }},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    // Removes everything from the previous pass, including the directory or FIFO set aside, so the
    // count of one below holds for both cases.
    for (auto& f : fs::directory_iterator(dir.path())) fs::remove_all(f.path());
    WriteFile(Bak(), R"({"level": {"t": "int", "v": 9}})");
    c.make(Main());

    LogCapture errors;
    PlayerPrefs::Open(dir.str());  // a FIFO opened for reading would block here
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    ASSERT_EQ(CorruptFiles().size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(Main()));  // the backup's state written back
    // Fifty real changes follow to show that the replaced file accepts saves and that no further
    // error appears.
    for (int i = 0; i < 50; ++i) {
      PlayerPrefs::SetInt("level", 10 + i);
      EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
    }
    EXPECT_EQ(errors.lines.size(), 1u);  // only the note about the file set aside
  }
}

// A folder that cannot be written: one warning naming the reason, the game
// told once through the state hook, quiet retries, and the news when it works again.
TEST_F(PrefsTest, AFailingSaveWarnsOnceAndNamesTheReason) {
  std::vector<bool> states;
  PlayerPrefs::SetSaveStateHook([&states](bool saving) { states.push_back(saving); });
  // Differs from the values 0 to 19 used in the loop, so the first pass is a real change as well.
  PlayerPrefs::SetInt("n", -1);
  ASSERT_TRUE(PlayerPrefs::Save());  // a trusted file, so each save refreshes the backup first
  fs::create_directory(Tmp());  // the temporary file cannot be created
  LogCapture warnings("WARNING"), errors;
  for (int i = 0; i < 20; ++i) {
    PlayerPrefs::SetInt("n", i);
    EXPECT_FALSE(PlayerPrefs::FlushIfDirty());
    EXPECT_TRUE(PlayerPrefs::SavesFailing());
  }
  ASSERT_EQ(warnings.lines.size(), 1u) << warnings.lines.back();
  EXPECT_NE(warnings.lines[0].find("settings.json.tmp"), std::string::npos);
  EXPECT_TRUE(errors.lines.empty());
  // Twenty failures produce one call of the hook, with false; the successful save before them
  // produced none.
  EXPECT_EQ(states, std::vector<bool>{false});
  fs::remove_all(Tmp());
  // The last value, 19, is still unsaved, so this flush has something to write now that the path
  // is free.
  EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
  // Detached while the vector it refers to still exists, since TearDown closes the store later.
  PlayerPrefs::SetSaveStateHook(nullptr);
}
