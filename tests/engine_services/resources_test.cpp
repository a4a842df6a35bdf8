/*
 * Checks how asset names become files under the assets root, which names are refused, and where
 * the root is searched for. The fixture builds a small assets tree in a temporary folder and
 * points the shared root at it, and the tests then load by name and compare the text, the
 * existence answer and the logged errors. The search test builds a tree of its own and passes its
 * folders in directly.
 */
#include <gtest/gtest.h>

#include "engine/resources.hpp"
#include "test_util.hpp"

using namespace services_test;

namespace {
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so the old one is kept here and put back in
    // TearDown for the tests that follow.
    saved = Resources::Root();
    WriteFile(root / "Level2Step/Level/Lv_5.json", "{\"lv\":5}");
    WriteFile(root / "remote_config.json", "{}");
    WriteFile(root / "notes.txt", "plain");
    WriteFile(root / "odd..name.json", "dots");
    WriteFile(outside / "secret.json", "private");
    Resources::SetRoot(root.str());
  }
  void TearDown() override { Resources::SetRoot(saved); }
  TempDir outside;  // the assets folder lives inside it, next to secret.json
  TempDir root;
  std::string saved;
};
}  // namespace

TEST_F(ResourcesTest, NamesMapToFilesWithJsonImpliedWhenNoExtension) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"Level2Step/Level/Lv_5", "{\"lv\":5}"},
      {"Level2Step/Level/Lv_5.json", "{\"lv\":5}"},
      {"remote_config", "{}"},
      {"notes.txt", "plain"},
      {"notes", std::nullopt},  // looks for notes.json
      {"Level2Step/Level/Lv_6", std::nullopt},
      {"Level2Step/Level", std::nullopt},  // a folder is no text asset
      {"odd..name.json", "dots"},  // dots inside a name are no escape
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
    EXPECT_EQ(Resources::Exists(c.name), c.text.has_value()) << c.name;
  }
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheAssetsFolderAreRefused) {
  // Point the root one level below `outside` so "../secret" would really hit a file.
  Resources::SetRoot((outside.path() / "assets").string());
  WriteFile(outside / "assets/ok.json", "ok");
  ASSERT_EQ(Resources::LoadText("ok"), "ok");
  for (const char* name : {"../secret", "a/../../secret", "..", "/etc/passwd",
                           "..\\secret", "C:/secret", ""}) {
    // A fresh capture for each name, so an error logged for one name cannot pass for the next.
    LogCapture errors;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    EXPECT_FALSE(Resources::Exists(name)) << name;
    EXPECT_FALSE(errors.lines.empty()) << name;
  }
  // The explicit length 4 keeps the zero byte and the x; without it the string would end at "ok",
  // which is a good name.
  EXPECT_FALSE(Resources::IsSafeName(std::string("ok\0x", 4)));
}

TEST_F(ResourcesTest, AssetsFolderSearchOrder) {
  TempDir tree;
  WriteFile(tree / "bin/assets/a.json", "");
  WriteFile(tree / "build/sub/x", "");
  WriteFile(tree / "build/assets/a.json", "");
  WriteFile(tree / "src/assets/a.json", "");
  const std::string src = tree / "src";
  LogCapture quiet("WARNING");
  EXPECT_EQ(Resources::FindAssetsRoot(tree / "bin", src, "/custom"), "/custom");
  EXPECT_EQ(Resources::FindAssetsRoot(tree / "bin", src, ""), tree / "bin/assets");
  // build/sub exists but has no assets folder of its own, so the one beside it in the parent is
  // taken.
  EXPECT_EQ(Resources::FindAssetsRoot(tree / "build/sub", src, ""), tree / "build/assets");
  EXPECT_EQ(Resources::FindAssetsRoot(tree / "nowhere", src, ""), tree / "src/assets");
  EXPECT_EQ(Resources::FindAssetsRoot("", src, ""), tree / "src/assets");
}
