#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "support/TempDir.hpp"
#include "support/AwaitHttp.hpp"
#include "ads/AdsManager.hpp"
#include "app/Boot.hpp"
#include "app/Options.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "platform/platform_factory.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/consent.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/notifications.hpp"
#include "sdk/review.hpp"
#include "sdk/services.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services/MyNotification.hpp"

// The real splash scene, headless, with the manual clock: each frame is 20 ms
// of game time and of wall-clock time. Nothing leaves the machine: the
// geolocation lookup reads a file that is not there.
class SplashWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetQuiet(true);
    Boot::ResetInstances();
    tmp_.emplace("tintloop-startup");  // fresh for every SetUp, also a repeated one
    dir_ = tmp_->path();
    options_ = Options{};
    options_.assets = std::string(TINTLOOP_SOURCE_DIR) + "/assets";
    options_.seed = 3;
    options_.now = "2026-03-10T10:00:00";
    options_.headless = true;
    Boot::OpenData(options_, dir_.string());
    Engine::SetScreenSize({540, 960});
    nlohmann::json settings = sdk::BuildSettings::Root();
    settings["services"]["geolocation"] = "file://" + (dir_ / "no-geo").string();
    sdk::BuildSettings::SetForTests(settings);
    net().SetLoadDelay(0.5f);
  }

  void TearDown() override {
    Boot::ResetInstances();
    tmp_.reset();
  }

  // Scenes and services as the game starts them, the remote values read from
  // a file of this test (the shipped values with `remote` laid over them).
  void Start() {
    auto text = Files::ReadAll(std::string(TINTLOOP_SOURCE_DIR) + "/assets/remote_config.json");
    nlohmann::json values = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    for (auto& [key, value] : remote.items()) values[key] = value;
    const std::string path = (dir_ / "remote_config.json").string();
    Files::WriteAtomic(path, values.dump());
    options_.remoteConfig = "file://" + path;
    Boot::StartGame(options_, dir_.string(), {540, 960});
    Boot::LoadFirstScene(options_);
  }

  // The next start on the same folder: the run ends with its store saved,
  // the advert and consent SDKs' in-process state goes with it, and the data
  // is opened again as a start opens it. Start() then starts the game.
  void Relaunch() {
    Boot::EndRun();
    sdk::AdNetworks::ResetForTests();
    sdk::Consent::ResetForTests();
    Boot::OpenData(options_, dir_.string());
  }

  // A later start: consent given and the game opened once before.
  void SeedReturningPlayer(int timeLoadStartApp, int startAppEnable = 1) {
    PlayerPrefs::SetString(sdk::LocalConsent::kDecisionKey, "granted");
    PlayerPrefs::SetInt("FIRSTOPEN", 1);
    remote["time_load_startapp"] = timeLoadStartApp;
    remote["startapp_enable"] = startAppEnable;
  }

  static void Frame() { Boot::Step(0.02, true, test_support::kHttpWaitMs); }
  static void Advance(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / 0.02));
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Runs frames until `done` holds; the seconds it took, or -1 after `limit`.
  template <class F>
  static double RunUntil(F done, double limit) {
    const double start = Time::timeUs / 1e6;
    for (double t = 0; t < limit; t += 0.02) {
      if (done()) return Time::timeUs / 1e6 - start;
      Frame();
    }
    return done() ? Time::timeUs / 1e6 - start : -1;
  }
  static bool Press(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b || !Button::IsClickable(g)) return false;
    b->Click();
    return true;
  }
  static bool InGame() { return SceneManager::ActiveSceneIndex() == Scenes::kGame; }
  static sdk::LocalAdNetwork& net() { return sdk::AdNetworks::Local(); }
  static sdk::LocalConsent& consent() { return *sdk::Consent::Local(); }

  std::filesystem::path dir_;
  Options options_;  // the start's options, as the command line gives them
  std::optional<test_support::TempDir> tmp_;
  nlohmann::json remote = nlohmann::json::object();
};
