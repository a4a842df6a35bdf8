#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "sdk/remote_config_sdk.hpp"

// The game's tuning values. Each has a built-in default, a stored copy (the
// last value fetched) and a remote value; other code reads the fields through
// `instance`. Lives for the whole run; one fetch per run.
class RemoteConfigControl : public Component {
 public:
  static inline RemoteConfigControl* instance = nullptr;

  // Built-in defaults.
  static constexpr int kLevelDesign = 1;
  static constexpr int kRequireInternet = 1;
  static constexpr int kFullAdsEnable = 1;
  static constexpr int kBannerEnable = 1;
  static constexpr int kStartAppEnable = 1;
  static constexpr int kAdsInterval = 30;
  static constexpr int kCountAdsEnable = 5;
  static constexpr int kTimeLoadStartApp = 5;
  static constexpr float kTaichiThreshold = 0.01f;
  static constexpr int kTimeShowButtonRewardIngame = 15;
  static constexpr int kTimeHideButtonRewardIngame = 10;
  // The largest delays (seconds) taken from stored or remote values; a
  // value outside 0 … max is logged and the built-in value holds.
  static constexpr int kMaxAdsInterval = 3600;
  static constexpr int kMaxTimeLoadStartApp = 60;  // the splash never waits more than a minute
  static constexpr int kMaxTimeButtonRewardIngame = 600;
  static constexpr const char* kLevelRateData = "10|25|50|100|200";
  static const std::vector<int>& DefaultRateLevels();  // 10, 25, 50, 100, 200
  // The built-in "id_Admob_Bidding": a setting of the ad account (build settings).
  static std::string DefaultIdAdmobBidding();
  struct DelayRange {
    const char* key;
    int RemoteConfigControl::*field;
    int fallback;
    int max;  // seconds; the least is 0
  };
  static const std::vector<DelayRange>& DelayRanges();

  std::function<void()> OnFetchDone;  // after the fetch attempt has been handled
  bool isDataFetched = false;

  int level_design = kLevelDesign;  // non-zero: the newer level set
  int require_internet = kRequireInternet;
  int fullads_enable = kFullAdsEnable;
  int banner_enable = kBannerEnable;
  int startapp_enable = kStartAppEnable;
  int ads_interval = kAdsInterval;          // seconds
  int count_ads_enable = kCountAdsEnable;   // level number
  int time_load_startapp = kTimeLoadStartApp;  // seconds
  float taichi_threshold = kTaichiThreshold;   // US dollars
  int time_show_button_reward_ingame = kTimeShowButtonRewardIngame;  // seconds
  int time_hide_button_reward_ingame = kTimeHideButtonRewardIngame;  // seconds
  std::string levelRateData = kLevelRateData;
  std::string id_Admob_Bidding;
  std::vector<std::string> IdsAdmobBidding;  // never filled here
  std::vector<int> rateLevels;               // parsed from levelRateData at start
  bool isFirebaseInitialized = false;
  sdk::RemoteConfigSdk::DependencyStatus dependencyStatus = sdk::RemoteConfigSdk::DependencyStatus::UnavailableOther;

  void Awake() override;
  void Start() override;  // asks for the dependency check
  void OnDestroy() override;

  void InitializeFirebase();
  void FetchDataAsync();
  void FetchComplete(const sdk::RemoteConfigSdk::FetchTask& task);
  void RefrectProperties();
  void SaveData();
  void LoadData();
  void ParseRateLevelData();

  // Where each value in force came from, for operators: "default" (built in),
  // "stored" (the copy of an earlier fetch) or "fetched" (this run's fetch).
  std::string LayerOf(const std::string& key) const;
  // The dependency check has answered (or the values were set up without
  // one): the values in force are the ones this run starts with.
  bool HasSettled() const { return dependencyAnswered_ || isFirebaseInitialized; }
  // Every remote key with its value in force, in the order of the defaults.
  sdk::RemoteConfigSdk::Defaults CurrentValues() const { return BuildDefaults(); }

 private:
  void OnDependencyStatus(sdk::RemoteConfigSdk::DependencyStatus status);
  sdk::RemoteConfigSdk::Defaults BuildDefaults() const;
  void BoundDelays();
  void ReadInt(const char* key, int& field);
  void ReadFloat(const char* key, float& field);
  void ReadText(const char* key, std::string& field);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool fetchStarted_ = false;
  bool dependencyAnswered_ = false;
  std::map<std::string, std::string> layers_;  // key -> layer; absent means "default"
};
