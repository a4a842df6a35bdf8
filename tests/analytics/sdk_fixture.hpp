#pragma once
// Shared by the profile, config and analytics tests: a temporary data folder,
// the real assets, the local services, a manual wall clock and a log recorder.
#include "app/Boot.hpp"
#include "support/AwaitHttp.hpp"
#include "support/TempDir.hpp"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "config/RemoteConfigControl.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/services.hpp"

namespace tl_test {
using test_support::TempDir;
using test_support::ReadFile;
using test_support::WriteFile;

// Every log line while alive, with its level; stderr kept quiet meanwhile.
class LogRecorder {
 public:
  struct Line {
    std::string level, text;
  };
  LogRecorder() {
    Debug::SetQuiet(true);
    id_ = Debug::AddSink([this](const std::string& level, const std::string& text) { lines.push_back({level, text}); });
  }
  ~LogRecorder() {
    Debug::RemoveSink(id_);
    Debug::SetQuiet(false);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  bool Has(const std::string& level, const std::string& part) const {
    for (auto& l : lines)
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool HasExact(const std::string& level, const std::string& text) const {
    for (auto& l : lines)
      if (l.level == level && l.text == text) return true;
    return false;
  }
  bool AnyContains(const std::string& part) const {
    for (auto& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<Line> lines;

 private:
  int id_ = 0;
};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Boot::ResetInstances();
    Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
    PlayerPrefs::Open(dir.str());
    sdk::Services::Init(dir.str());
    Clock::SetFixed(*Clock::ParseIso8601(kNow));
  }
  void TearDown() override { Boot::ResetInstances(); }

  // The next launch: objects gone, the store read back from disk.
  void Relaunch() {
    Boot::EndRun();
    PlayerPrefs::Open(dir.str());
  }

  static void Frame() { Boot::Step(0.02, true, test_support::kHttpWaitMs); }
  static void Advance(double seconds) {
    int frames = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  // Frames until `pred` holds; the bound is wall-clock time because the
  // answer comes from the HTTP worker thread.
  static bool PumpUntil(const std::function<bool()>& pred, double wallSeconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (pred()) return true;
      std::this_thread::yield();
    }
    return pred();
  }

  static std::vector<sdk::SdkEvent> Events(const std::string& channel = "") {
    std::vector<sdk::SdkEvent> out;
    for (auto& e : sdk::EventSink::All())
      if (channel.empty() || e.channel == channel) out.push_back(e);
    return out;
  }
  static std::vector<std::string> Names(const std::string& channel = "") {
    std::vector<std::string> out;
    for (auto& e : Events(channel)) out.push_back(channel.empty() ? e.channel + ":" + e.name : e.name);
    return out;
  }

  // A remote configuration that has come up (so typed events flow), with
  // no source behind it: its own start-up changes nothing.
  static RemoteConfigControl* OpenAnalyticsGate() {
    sdk::Services::SetRemoteConfigSource("none");
    auto* rc = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    rc->isFirebaseInitialized = true;
    return rc;
  }

  static constexpr const char* kNow = "2024-03-10T09:00:00";
  TempDir dir;
};

}  // namespace tl_test
