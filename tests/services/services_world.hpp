/*
 * Gives service tests a world they step by hand, with a fixed clock, a fixed random seed and
 * storage in a temporary folder. SetUp clears the old instances, then opens the preferences and
 * the services on a new folder; TearDown drops the instances before the folder object. Tests press
 * buttons by object name and move time with Frame, Advance or RunUntil, since nothing here runs a
 * frame by itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "support/TempDir.hpp"
#include "support/AwaitHttp.hpp"
#include "ads/AdsManager.hpp"
#include "app/Boot.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/notifications.hpp"
#include "sdk/review.hpp"
#include "sdk/services.hpp"
#include "services/MyNotification.hpp"

// A bare headless world for the service components: settings store and
// services in a temporary folder, the manual wall clock, 20 ms frames.
class ServicesWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    Boot::ResetInstances();
    AdsManager::consentMode = AdConsentMode::Personalised;  // the player agreed; tests that refuse say so
    tmp_.emplace("tintloop-services");  // fresh for every SetUp, also a repeated one
    dir_ = tmp_->path();
    PlayerPrefs::Open(dir_.string());
    Random::Seed(11);
    SetNow("2026-03-10T10:00:00");
    Engine::SetScreenSize({540, 960});
    sdk::Services::Init(dir_.string());
  }

  void TearDown() override {
    Boot::ResetInstances();
    tmp_.reset();
  }

  // The parse result is dereferenced unchecked, so the text must be a well-formed stamp such as
  // the one in SetUp.
  static void SetNow(const std::string& iso) { Clock::SetFixed(*Clock::ParseIso8601(iso)); }
  static int64_t Unix(const std::string& iso) { return Clock::UnixSeconds(*Clock::ParseIso8601(iso)); }

  // Typed events are sent once the remote configuration is up.
  static RemoteConfigControl* ReadyRemoteConfig() {
    auto* rc = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    rc->SetEnabled(false);
    rc->isFirebaseInitialized = true;
    return rc;
  }

  static void Frame() { Boot::Step(0.02, true, test_support::kHttpWaitMs); }
  static void Advance(double seconds) {
    // Rounds to whole frames, so 0.4 s gives 20 even if the division is slightly off; less than
    // half a frame runs none.
    const int frames = static_cast<int>(std::lround(seconds / 0.02));
    for (int i = 0; i < frames; ++i) Frame();
  }
  template <class F>
  static bool RunUntil(F done, double limit) {
    // The condition is tested before each frame and once more after the last, so one that comes
    // true on the final frame still counts. A limit of 0 only tests it.
    for (double t = 0; t < limit; t += 0.02) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Clicks the button directly, without pointer events, and runs no frame afterwards. A missing
  // object, an object without a Button and a button that cannot be clicked all give false.
  static bool Press(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b || !Button::IsClickable(g)) return false;
    b->Click();
    return true;
  }
  static int BannerRequests() {
    int n = 0;
    for (const auto& r : sdk::AdNetworks::Local().Requests())
      if (r.format == sdk::AdFormat::Banner) ++n;
    return n;
  }

  std::filesystem::path dir_;
  // Optional so that SetUp can replace the folder and TearDown can release it while the fixture
  // itself lives on.
  std::optional<test_support::TempDir> tmp_;
};
