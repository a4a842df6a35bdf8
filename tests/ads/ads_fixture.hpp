/*
 * Builds a fresh headless world for each advert test and gives the tests tools to move time and
 * read results. SetUp resets the engine, installs test settings, opens empty preferences in a
 * temporary directory and creates the remote values and the profile. Tests then run frames with
 * Advance, which drives the manager and the local network, and query the shared event sink by name
 * and channel. TearDown resets the engine before the directory goes away.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/TempDir.hpp"
#include "ads/AdAudio.hpp"
#include "ads/AdManager.hpp"
#include "ads/AdsManager.hpp"
#include "app/Boot.hpp"
#include "support/AwaitHttp.hpp"
#include "ui/DeviReruvud.hpp"
#include "analytics/Milestones.hpp"
#include "analytics/TrackerController.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/time.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/local_services.hpp"
#include "sdk/services.hpp"

namespace ads_test {

// The length of one simulated frame in seconds, so 50 frames make one second.
constexpr double kFrame = 0.02;
constexpr const char* kInterUnit = "0123456789abcdef";
constexpr const char* kRewardUnit = "fedcba9876543210";
constexpr const char* kBannerUnit = "00112233445566ff";
constexpr const char* kOpenUnit = "ca-app-pub-0000000000000000/1111111111";
constexpr const char* kDirectBannerUnit = "ca-app-pub-0000000000000000/2222222222";

// The token the test settings give a milestone: "t" and its index in five digits.
inline std::string TokenOf(const std::string& milestone) {
  // The position in the milestone list decides the token, so index 7 gives "t00007". The padding
  // is 5 minus the digit count in an unsigned type, so the index must stay below 100000.
  const auto& all = AttributionTokens::Milestones();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != milestone) continue;
    std::string digits = std::to_string(i);
    return "t" + std::string(5 - digits.size(), '0') + digits;
  }
  // An unknown milestone gives an empty token instead of failing here.
  return "";
}

inline nlohmann::json TestSettings() {
  nlohmann::json tokens = nlohmann::json::object();
  // Each milestone gets its own token, so an attribution event can be traced back to one
  // milestone.
  for (const auto& m : AttributionTokens::Milestones()) tokens[m] = TokenOf(m);
  return {
      {"ads",
       {{"mediation",
         {{"sdk_key", std::string(86, 'k')},
          {"interstitial", kInterUnit},
          {"rewarded", kRewardUnit},
          {"banner", kBannerUnit}}},
        {"direct", {{"app_open", kOpenUnit}, {"banner", kDirectBannerUnit}}}}},
      {"attribution_tokens", tokens},
  };
}

// Records the pause notifications every component receives.
struct PauseProbe : Component {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// A headless world with the profile, the remote values and the local services.
class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    // Comes first so that nothing left from an earlier test meets the new settings and
    // preferences.
    Boot::ResetInstances();
    sdk::BuildSettings::SetForTests(TestSettings());
    tmp_.emplace("tintloop-ads");  // fresh for every SetUp, also a repeated one
    dataDir_ = tmp_->path();
    PlayerPrefs::Open(dataDir_.string());
    // Totals and counters must start empty, as the tests compare exact sums.
    PlayerPrefs::DeleteAll();

    AdAudio::SetGlobalVolume(1);

    GameObject* rcGo = GameObject::Create("RemoteConfigControl");
    rc = rcGo->AddComponent<RemoteConfigControl>();
    rc->SetEnabled(false);  // no fetch: the tests set the values
    rc->isFirebaseInitialized = true;
    // A short interval keeps the wait in StartAdManager at two simulated seconds.
    rc->ads_interval = 1;

    GameObject* dbGo = GameObject::Create("Database");
    db = dbGo->AddComponent<Database>();
    // Neutral values: not a first session and day 0, so session and day milestones appear only
    // when a test asks for them.
    db->isFirstSession = false;
    db->dayActive = 0;
    data().level = 10;
    data().dayActive = 5;
  }

  void TearDown() override {
    // The instances go before the temporary directory, which holds the preferences they may use.
    Boot::ResetInstances();
    tmp_.reset();
  }


 public:
  // Goes through db, so it is usable only after SetUp. Changes made through the reference act on
  // the live profile.
  GameData& data() { return db->database; }
  static sdk::LocalAdNetwork& net() { return sdk::AdNetworks::Local(); }

 protected:

  static void Frame() { Boot::Step(kFrame, true, test_support::kHttpWaitMs); }
  static void Advance(double seconds) {
    // Rounds instead of truncating, because a quotient such as 1.3 / 0.02 may land just under 65
    // and lose a frame. Less than half a frame runs nothing.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
  }
  static double Now() { return static_cast<double>(Time::unscaledTimeUs) / 1e6; }

  // The mediation manager started, its first adverts loaded and the start-up wait over.
  AdManager* StartAdManager() {
    AdManager* m = AdManager::Instance();
    // Reads the interval at call time, so a test that changes it beforehand gets a matching wait:
    // 1 + 1.0 seconds is 100 frames.
    Advance(rc->ads_interval + 1.0);
    return m;
  }

  // ---- Events ----
  static std::vector<sdk::SdkEvent> Events(const std::string& name, const std::string& channel = "analytics") {
    // Returns copies, so the result stays valid after ClearEvents.
    std::vector<sdk::SdkEvent> out;
    for (const auto& e : sdk::EventSink::All())
      if (e.name == name && e.channel == channel) out.push_back(e);
    return out;
  }
  static int Count(const std::string& name, const std::string& channel = "analytics") {
    return static_cast<int>(Events(name, channel).size());
  }
  // Index of the first event of that name and channel in the sink, -1 when absent.
  static int IndexOf(const std::string& name, const std::string& channel = "analytics") {
    const auto& all = sdk::EventSink::All();
    // Positions count events of all channels together, which lets a test order events from
    // different channels.
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].name == name && all[i].channel == channel) return static_cast<int>(i);
    return -1;
  }
  static std::vector<std::string> Names(const std::string& channel = "analytics") {
    std::vector<std::string> out;
    for (const auto& e : sdk::EventSink::All())
      if (e.channel == channel) out.push_back(e.name);
    return out;
  }
  static void ClearEvents() { sdk::EventSink::Clear(); }

  // Real times at which the network received load requests of a format.
  static std::vector<double> RequestTimes(sdk::AdFormat format) {
    std::vector<double> out;
    for (const auto& r : net().Requests())
      if (r.format == format) out.push_back(r.time);
    return out;
  }

  // Set again by each SetUp and not deleted by the fixture.
  RemoteConfigControl* rc = nullptr;
  Database* db = nullptr;

 private:
  std::filesystem::path dataDir_;
  std::optional<test_support::TempDir> tmp_;
};

}  // namespace ads_test
