/*
 * Checks how build settings are looked up by key path, when the settings file is read again and
 * what a lookup returns when the file cannot be used. The tests either point the assets root at a
 * folder of their own or inject JSON directly, then ask for values with a fallback. A change of
 * root drops settings read from a file, while injected ones stay until a reload.
 */
#include <gtest/gtest.h>

#include "analytics/sdk_fixture.hpp"
#include "sdk/build_settings.hpp"

using namespace tl_test;

namespace {
class BuildSettingsTest : public ServiceTest {
 protected:
  // The assets root outlives a single test, so it goes back to the shipped folder here; otherwise
  // the next test would look for its assets in this test's folder.
  void TearDown() override {
    Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
    ServiceTest::TearDown();
  }
  // A second assets folder with its own build settings.
  std::string OtherAssets(const std::string& settingsText) {
    WriteFile(dir / "other_assets/build_settings.json", settingsText);
    return dir / "other_assets";
  }
};
}  // namespace

// Reload is not called on purpose: the change of root alone has to trigger the new read, on the
// way out and on the way back.
TEST_F(BuildSettingsTest, AMovedAssetsFolderIsReadAgain) {
  const std::string shipped = sdk::BuildSettings::GetString("/conversion_api/endpoint");
  ASSERT_FALSE(shipped.empty());

  Resources::SetRoot(OtherAssets(R"({"conversion_api": {"endpoint": "http://127.0.0.1:9/v2/conversion"}})"));
  EXPECT_EQ(sdk::BuildSettings::GetString("/conversion_api/endpoint"), "http://127.0.0.1:9/v2/conversion");
  EXPECT_EQ(sdk::BuildSettings::Find("/attribution_tokens"), nullptr);  // nothing kept from the old folder

  Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
  EXPECT_EQ(sdk::BuildSettings::GetString("/conversion_api/endpoint"), shipped);
}

TEST_F(BuildSettingsTest, TestSettingsStayUntilReload) {
  sdk::BuildSettings::SetForTests(nlohmann::json::parse(R"({"analytics": {"screen_class": "X"}})"));
  Resources::SetRoot(OtherAssets("{}"));
  EXPECT_EQ(sdk::BuildSettings::GetString("/analytics/screen_class"), "X");
  sdk::BuildSettings::Reload();
  EXPECT_EQ(sdk::BuildSettings::GetString("/analytics/screen_class", "none"), "none");
}

TEST_F(BuildSettingsTest, BrokenOrMissingFileFallsBackWithALogLine) {
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
    const char* logPart;
  } cases[] = {
      {"broken", "{\"app\": ", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"missing", nullptr, "not found"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "other_assets");
    std::filesystem::create_directories(dir / "other_assets");
    // A null text leaves the fresh folder empty, which is the "missing" case.
    if (c.text) WriteFile(dir / "other_assets/build_settings.json", c.text);
    // The recorder has to exist before the read, since the error is logged while the file is
    // loaded.
    LogRecorder log;
    Resources::SetRoot(dir / "other_assets");
    sdk::BuildSettings::Reload();
    EXPECT_EQ(sdk::BuildSettings::GetString("/remote_config/url", "fallback"), "fallback");
    EXPECT_TRUE(sdk::BuildSettings::GetBool("/remote_config/enabled", true));
    EXPECT_TRUE(log.Has("ERROR", c.logPart));
  }
}

// Key paths follow JSON Pointer escapes: ~1 stands for a slash and ~0 for a tilde, so "/a/b~1c"
// finds the key "b/c" inside "a". Unlike JSON Pointer, list elements cannot be reached.
TEST_F(BuildSettingsTest, KeyPathsWalkNestedObjectsOnly) {
  sdk::BuildSettings::SetForTests(nlohmann::json::parse(
      R"({"a": {"b/c": "slash", "list": [1, 2], "flag": "yes"}, "tokens": {"x~y": "tilde"}})"));
  LogRecorder log;
  EXPECT_EQ(sdk::BuildSettings::GetString("/a/b~1c"), "slash");
  EXPECT_EQ(sdk::BuildSettings::GetString("/tokens/x~0y"), "tilde");
  EXPECT_EQ(sdk::BuildSettings::Find("/a/list/0"), nullptr);
  EXPECT_EQ(sdk::BuildSettings::Find("/a/missing/deeper"), nullptr);
  EXPECT_EQ(sdk::BuildSettings::Find("no-slash"), nullptr);
  EXPECT_TRUE(log.Has("ERROR", "bad key path no-slash"));
  EXPECT_TRUE(sdk::BuildSettings::GetBool("/a/flag", true));  // a text is no true/false
  EXPECT_TRUE(log.Has("WARNING", "/a/flag"));
  EXPECT_EQ(sdk::BuildSettings::GetString("/a/list", "fb"), "fb");
}
