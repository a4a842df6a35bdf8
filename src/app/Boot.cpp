#include "app/Boot.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ads/AdAudio.hpp"
#include "ads/AdManager.hpp"
#include "ads/AdsManager.hpp"
#include "analytics/AppEventTracker.hpp"
#include "app/ConsoleHooks.hpp"
#include "app/DataFolder.hpp"
#include "engine/audio.hpp"
#include "engine/background.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "platform/device_bridge.hpp"
#include "platform/platform_factory.hpp"
#include "profile/Database.hpp"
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
#include "services/RateGame.hpp"
#include "ui/DeviReruvud.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace {
// Background searches end by their state budgets, so a step waits for them
// whatever the machine's load: a scripted run reads the same answers on a
// busy machine as on a quiet one. The limit only keeps a search that never
// ends from stopping the run.
constexpr int kSearchWaitMs = 60'000;

namespace fs = std::filesystem;

// What one start holds for the whole run.
struct Held {
  DataFolder dataFolder;  // made, locked and kept
  std::unique_ptr<AudioDevice> audio;
};

Held& Run() {
  static Held held;
  return held;
}

// Only the files this game writes, never anything else in the folder.
void ClearGameFiles(const std::string& dataDir) {
  for (const char* name : {"settings.json", "settings.json.bak", "settings.json.tmp", "events.jsonl",
                           "notifications.json", "tintloop.log"}) {
    std::error_code ec;
    fs::remove(fs::path(dataDir) / name, ec);
  }
}

void HookSaves() {
  PlayerPrefs::SetBeforeWriteHook([] { return Run().dataFolder.KeepForWrite(); });
  // Once per streak of failed saves; the store retries quietly meanwhile.
  PlayerPrefs::SetSaveStateHook([](bool saving) {
    if (!saving) DeviceServices::ShowToast(DataFolder::kCannotSaveMessage);
  });
}

// Before anything is written: a second game on the same folder would save
// its older state over the first one's progress.
bool KeepDataFolder(const Options& options, const std::string& dataDir) {
  DataFolder& folder = Run().dataFolder;
  folder = DataFolder();
  std::string why;
  const DataFolder::Start start = folder.Open(dataDir, &why);
  if (start == DataFolder::Start::Busy) {
    std::cerr << "tintloop: " << why << "; not starting a second game there\n";
    return false;
  }
  const bool writable = start == DataFolder::Start::Writable;
  if (writable && options.freshData) ClearGameFiles(dataDir);
  if (writable) folder.RemoveLeftoverTemps();
  Debug::SetLogFile((fs::path(dataDir) / "tintloop.log").string());
  if (!writable) {
    std::cerr << "tintloop: " << why << "; the game runs, but progress cannot be saved\n";
    Debug::LogWarning("DataFolder: " + why + "; progress stays in memory");
  }
  HookSaves();
  return true;
}

void OpenSound(bool headless) {
  auto& held = Run();
  held.audio = CreateAudio(!headless);
  Audio::SetDevice(held.audio.get());
}

// TINTLOOP_NETWORK=online|offline pins the network answer for a whole run, as
// the console's `net` does (test runs on machines with or without a network).
void ApplyNetworkSetting() {
  const char* v = std::getenv("TINTLOOP_NETWORK");
  if (!v || !*v) return;
  const std::string value = v;
  if (value == "online" || value == "offline")
    DeviceServices::networkOverride = value == "online";
  else
    Debug::LogWarning("TINTLOOP_NETWORK must be online or offline; asking the machine");
}
}  // namespace

namespace Boot {
void WireLayers() {
  ConsoleHooks::RegisterDefaults();
  AdManager::screen.cover = [](bool shown) {
    DeviReruvud* dev = shown ? DeviReruvud::Ensure() : DeviReruvud::Instance;
    if (dev && dev->popupAdLoading) dev->popupAdLoading->SetActive(shown);
    if (UIManager::instance) UIManager::instance->OnAdCover(shown);
  };
  AdManager::screen.after = [](float seconds, std::function<void()> action) {
    DeviReruvud::Ensure()->DelayDoAction(seconds, std::move(action));
  };
  AdAudio::musicVolume = [] { return SoundManager::instance ? SoundManager::instance->music.volume : 1.f; };
  RateGame::showThanks = [](const std::string& text) { DeviReruvud::Ensure()->ShowText(text); };
  AppEventTracker::displayLevelSource = []() -> std::optional<int> {
    auto* db = Database::instance;
    if (!db || !db->isLoaded) return std::nullopt;
    return db->database.GetLevelShow();
  };
}

bool OpenData(const Options& options, const std::string& dataDir) {
  if (!KeepDataFolder(options, dataDir)) return false;
  Debug::Log("Tintloop starting; data in " + dataDir);
  Database::TrustOnlyValidProfiles();
  PlayerPrefs::Open(dataDir);
  Resources::SetRoot(options.assets);
  Random::Seed(options.seed ? *options.seed
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!options.now.empty()) {
    auto tp = Clock::ParseIso8601(options.now);
    if (!tp) {
      std::cerr << "tintloop: --now needs an ISO-8601 date and time\n";
      return false;
    }
    Clock::SetFixed(*tp);
  }
  return true;
}

void StartGame(const Options& options, const std::string& dataDir, Vec2 screen) {
  OpenSound(options.headless);
  Engine::SetScreenSize(screen);
  DeviceServices::urlOpener = [](const std::string& url) { return Platform::OpenUrl(url); };
  if (auto query = CreateDeviceQuery(options.headless ? WindowMode::Null : WindowMode::Desktop))
    DeviceServices::SetDeviceQuery(std::move(query));
  ApplyNetworkSetting();
  WireLayers();
  Scenes::StartServices(dataDir, options.devKeys, options.remoteConfig);
  // A launch from a notification: the tap's callback waits in the launch intent.
  if (!options.notificationCallback.empty())
    sdk::Activity::Current()->GetIntent().PutExtra(MyNotification::kCallBackExtra, options.notificationCallback);
  Scenes::Register();
  if (!options.headless)
    if (auto* notes = sdk::Notifications::Local()) notes->desktopNotifier = Platform::ShowDesktopNotification;
}

void LoadFirstScene(const Options& options) {
  // Without the splash the run-long services still come first, as the splash makes them.
  if (options.noSplash) Scenes::BuildRunServices();
  SceneManager::LoadSceneNow(options.noSplash ? Scenes::kGame : Scenes::kSplash);
}

void BeforeTick(double dt, bool awaitHttp, int httpWaitMs) {
  if (awaitHttp) {
    Http::AwaitIdle(httpWaitMs);
    if (!Background::AwaitIdle(kSearchWaitMs))
      Debug::LogError("Boot: background searches still running after " + std::to_string(kSearchWaitMs / 1000) +
                      " s; the step goes on without their answers");
  }
  Clock::AdvanceIfManual(dt);
}

void Step(double dt, bool awaitHttp, int httpWaitMs) {
  BeforeTick(dt, awaitHttp, httpWaitMs);
  Engine::Tick(dt);
}

void Release() {
  PlayerPrefs::SetBeforeWriteHook(nullptr);
  PlayerPrefs::SetSaveStateHook(nullptr);
  Audio::SetDevice(nullptr);
  auto& held = Run();
  held.audio.reset();
  held.dataFolder = DataFolder();
}

void EndRun() {
  Engine::Reset();
  Http::Shutdown();
  Background::Shutdown();
  Dispatcher::Clear();
  PlayerPrefs::Close();
}

void ResetInstances() {
  EndRun();
  Release();
  Debug::SetLogFile("");
  DeviceServices::Reset();
  sdk::EventSink::Close();
  sdk::EventSink::Clear();
  sdk::Services::ResetForTests();
  sdk::AdNetworks::ResetForTests();
  sdk::Consent::ResetForTests();
  sdk::Notifications::ResetForTests();
  sdk::Review::ResetForTests();
  sdk::BuildSettings::Reload();
  MyNotification::ResetForTests();
  AdManager::interstitialAdClosedEvent = nullptr;
  AdManager::rewardedAdSucceededEvent = nullptr;
  AdManager::forceAdsPosition.clear();
  AdManager::rewardAdsPosition.clear();
  AdsManager::consentMode = AdConsentMode::NonPersonalised;
  AdsManager::isLocationVietNam = false;
  InternetConnectionManager::IsLocationVietNam = false;
  Clock::UseSystem();
  WireLayers();
}
}  // namespace Boot
