/*
 * Settles the game's remote settings in three layers: built-in values, copies kept in PlayerPrefs
 * by an earlier run, and values fetched from the remote config service. Control runs through
 * callbacks: Start checks dependencies, InitializeFirebase loads the stored copies and hands them
 * to the service as defaults, and FetchComplete applies and saves a successful fetch. One instance
 * holds the result for the whole run, and layers_ remembers which layer a key came from. A fetched
 * value of the wrong type leaves its field as it was.
 */
#include "config/RemoteConfigControl.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine/prefs.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

using RC = sdk::RemoteConfigSdk;

namespace {
// Each key names the remote value, its stored copy in PlayerPrefs and its entry in layers_.
// Renaming one leaves copies saved by earlier runs unread.
constexpr const char* kKeyLevelDesign = "level_design";
constexpr const char* kKeyRequireInternet = "require_internet";
constexpr const char* kKeyFullAdsEnable = "fullads_enable";
constexpr const char* kKeyBannerEnable = "banner_enable";
constexpr const char* kKeyStartAppEnable = "startapp_enable";
constexpr const char* kKeyAdsInterval = "ads_interval";
constexpr const char* kKeyCountAdsEnable = "count_ads_enable";
constexpr const char* kKeyTimeLoadStartApp = "time_load_startapp";
constexpr const char* kKeyTaichiThreshold = "taichi_threshold";
constexpr const char* kKeyTimeShowButton = "time_show_button_reward_ingame";
constexpr const char* kKeyTimeHideButton = "time_hide_button_reward_ingame";
constexpr const char* kKeyLevelRateData = "levelRateData";
constexpr const char* kKeyIdAdmobBidding = "id_Admob_Bidding";

std::string FloatText(float v) {
  return NumberText::Shortest(v);
}

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// A signed 32-bit decimal integer, white space around and a leading sign allowed.
std::optional<int> ParseInt32(const std::string& piece) {
  std::string t = Trim(piece);
  // from_chars takes a minus but no plus, so the plus is removed first; the second sign check
  // keeps +-5 from being read as -5.
  if (!t.empty() && t[0] == '+') {
    t.erase(0, 1);
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  int value = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  // Both tests are needed: 3000000000 overflows and sets ec, while 12a yields 12 with ptr stopped
  // at the a.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}
}  // namespace

const std::vector<int>& RemoteConfigControl::DefaultRateLevels() {
  static const std::vector<int> levels{10, 25, 50, 100, 200};
  return levels;
}

// Ties each delay to its field, its fallback and its largest allowed value. A delay without a row
// here is not checked by BoundDelays.
const std::vector<RemoteConfigControl::DelayRange>& RemoteConfigControl::DelayRanges() {
  static const std::vector<DelayRange> ranges{
      {kKeyAdsInterval, &RemoteConfigControl::ads_interval, kAdsInterval, kMaxAdsInterval},
      {kKeyTimeLoadStartApp, &RemoteConfigControl::time_load_startapp, kTimeLoadStartApp, kMaxTimeLoadStartApp},
      {kKeyTimeShowButton, &RemoteConfigControl::time_show_button_reward_ingame, kTimeShowButtonRewardIngame,
       kMaxTimeButtonRewardIngame},
      {kKeyTimeHideButton, &RemoteConfigControl::time_hide_button_reward_ingame, kTimeHideButtonRewardIngame,
       kMaxTimeButtonRewardIngame},
  };
  return ranges;
}

// A delay out of its range would stall or flood the game: the built-in value holds.
void RemoteConfigControl::BoundDelays() {
  for (const DelayRange& r : DelayRanges()) {
    int& value = this->*r.field;
    if (value >= 0 && value <= r.max) continue;
    // Built before the value and its layer are reset, so the message names the rejected number and
    // where it came from.
    Debug::LogWarning("RemoteConfig: " + LayerOf(r.key) + " \"" + r.key + "\" = " + std::to_string(value) +
                      " s is outside 0 … " + std::to_string(r.max) + " s; using the default " +
                      std::to_string(r.fallback) + " s");
    value = r.fallback;
    layers_.erase(r.key);
  }
}

std::string RemoteConfigControl::DefaultIdAdmobBidding() {
  return sdk::BuildSettings::GetString("/remote_config/defaults/id_Admob_Bidding", "");
}

// The first instance wins and survives scene loads. A later one destroys its own object before
// taking on any state.
void RemoteConfigControl::Awake() {
  if (instance && instance != this) {
    // The run already has its configuration (and its one fetch).
    Debug::LogWarning("RemoteConfigControl: a second instance was created; keeping the first");
    GameObject::Destroy(gameObject);
    return;
  }
  instance = this;
  id_Admob_Bidding = DefaultIdAdmobBidding();
  GameObject::DontDestroyOnLoad(gameObject);
}

// The flag tells pending service callbacks that this object is gone. The check on instance keeps a
// destroyed duplicate from unregistering the first one.
void RemoteConfigControl::OnDestroy() {
  *alive_ = false;
  if (instance == this) instance = nullptr;
}

void RemoteConfigControl::Start() {
  if (instance != this) return;
  // The callback holds a bare this, so it tests the flag first: lock fails once the object is
  // freed, and a false flag covers the time between OnDestroy and that.
  std::weak_ptr<bool> alive = alive_;
  sdk::Services::RemoteConfig().CheckAndFixDependenciesAsync([this, alive](RC::DependencyStatus status) {
    if (auto a = alive.lock(); a && *a) OnDependencyStatus(status);
  });
}

void RemoteConfigControl::OnDependencyStatus(RC::DependencyStatus status) {
  dependencyStatus = status;
  dependencyAnswered_ = true;
  // Any other status ends the sequence before LoadData and the fetch, so the fields stay as they
  // are and OnFetchDone is not called from here.
  if (status != RC::DependencyStatus::Available) {
    Debug::LogError(std::string("RemoteConfig: could not resolve all dependencies: ") + sdk::ToText(status));
    return;
  }
  InitializeFirebase();
}

// Takes the current fields, so the outcome depends on when it is called: after LoadData the
// service gets the stored values as its defaults. The int, float or text type of each entry also
// decides how LoadData checks the stored copy.
RC::Defaults RemoteConfigControl::BuildDefaults() const {
  return {
      {kKeyLevelDesign, level_design},
      {kKeyRequireInternet, require_internet},
      {kKeyFullAdsEnable, fullads_enable},
      {kKeyBannerEnable, banner_enable},
      {kKeyStartAppEnable, startapp_enable},
      {kKeyAdsInterval, ads_interval},
      {kKeyCountAdsEnable, count_ads_enable},
      {kKeyTimeLoadStartApp, time_load_startapp},
      {kKeyTaichiThreshold, taichi_threshold},
      {kKeyTimeShowButton, time_show_button_reward_ingame},
      {kKeyTimeHideButton, time_hide_button_reward_ingame},
      {kKeyLevelRateData, levelRateData},
      {kKeyIdAdmobBidding, id_Admob_Bidding},
  };
}

void RemoteConfigControl::InitializeFirebase() {
  // Must come before SetDefaultsAsync. Otherwise a key the server does not set would read back as
  // the built-in value, and RefrectProperties would overwrite the stored one.
  LoadData();
  sdk::Services::RemoteConfig().SetDefaultsAsync(BuildDefaults());
  Debug::Log("RemoteConfig configured and ready!");
  isFirebaseInitialized = true;
  FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
  if (fetchStarted_) return;  // one fetch per run
  // Set before the request and not cleared on failure, so a failed fetch is not tried again in
  // this run.
  fetchStarted_ = true;
  Debug::Log("Fetching data...");
  std::weak_ptr<bool> alive = alive_;
  sdk::Services::RemoteConfig().FetchAsync(0, [this, alive](const RC::FetchTask& task) {
    if (auto a = alive.lock(); a && *a) FetchComplete(task);
  });
}

// The task status is only logged; the service's lastFetchStatus decides whether values are
// applied.
void RemoteConfigControl::FetchComplete(const RC::FetchTask& task) {
  switch (task.status) {
    case RC::TaskStatus::Canceled: Debug::Log("Fetch canceled."); break;
    case RC::TaskStatus::Faulted: Debug::Log("Fetch encountered an error."); break;
    case RC::TaskStatus::Completed: Debug::Log("Fetch completed successfully!"); break;
  }
  auto& service = sdk::Services::RemoteConfig();
  auto info = service.Info();
  switch (info.lastFetchStatus) {
    case RC::LastFetchStatus::Pending: Debug::Log("Latest Fetch call still pending."); break;
    case RC::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == RC::FetchFailureReason::Throttled)
        Debug::Log("Fetch throttled until " + Clock::FormatIsoLocal(info.throttledEndTime));
      else if (info.lastFetchFailureReason == RC::FetchFailureReason::Error)
        Debug::Log("Fetch failed for unknown reason");
      break;
    case RC::LastFetchStatus::Success:
      // Fetched values are served by GetValue only after activation, so this precedes
      // RefrectProperties.
      service.Activate();
      Debug::Log("Remote data loaded and ready (last fetch time " + Clock::FormatIsoLocal(info.fetchTime) + ").");
      RefrectProperties();
      break;
  }
  // Runs for failures too, and after a success only once the fields are updated and saved.
  // isDataFetched tells the listener which case it is.
  if (OnFetchDone) OnFetchDone();
}

// A key without an entry counts as default, which is why BoundDelays and LoadData erase entries
// instead of writing that word.
std::string RemoteConfigControl::LayerOf(const std::string& key) const {
  auto it = layers_.find(key);
  return it == layers_.end() ? "default" : it->second;
}

// Goes through a double so that a fractional number is accepted and cut toward zero: 30.9 gives
// 30. On a failure the field and its layer stay untouched.
void RemoteConfigControl::ReadInt(const char* key, int& field) {
  const auto config = sdk::Services::RemoteConfig().GetValue(key);
  auto value = config.DoubleValue();
  if (!value) {
    Debug::LogWarning(std::string("RemoteConfig: \"") + key + "\" is not a number; keeping " + std::to_string(field));
    return;
  }
  double t = std::trunc(*value);
  // Checked before the cast because converting a double beyond the int range is undefined.
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) {
    Debug::LogWarning(std::string("RemoteConfig: \"") + key + "\" is out of range; keeping " + std::to_string(field));
    return;
  }
  field = static_cast<int>(t);
  if (config.fetched) layers_[key] = "fetched";
}

void RemoteConfigControl::ReadFloat(const char* key, float& field) {
  const auto config = sdk::Services::RemoteConfig().GetValue(key);
  auto value = config.DoubleValue();
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
    Debug::LogWarning(std::string("RemoteConfig: \"") + key + "\" is not a usable number; keeping " + FloatText(field));
    return;
  }
  field = static_cast<float>(*value);
  if (config.fetched) layers_[key] = "fetched";
}

void RemoteConfigControl::ReadText(const char* key, std::string& field) {
  const auto config = sdk::Services::RemoteConfig().GetValue(key);
  auto value = config.StringValue();
  if (!value) {
    Debug::LogWarning(std::string("RemoteConfig: \"") + key + "\" is not a text; keeping the current value");
    return;
  }
  field = *value;
  if (config.fetched) layers_[key] = "fetched";
}

void RemoteConfigControl::RefrectProperties() {
  ReadInt(kKeyFullAdsEnable, fullads_enable);
  ReadInt(kKeyRequireInternet, require_internet);
  ReadInt(kKeyAdsInterval, ads_interval);
  ReadInt(kKeyBannerEnable, banner_enable);
  ReadInt(kKeyStartAppEnable, startapp_enable);
  ReadInt(kKeyCountAdsEnable, count_ads_enable);
  ReadInt(kKeyTimeLoadStartApp, time_load_startapp);
  ReadInt(kKeyTimeShowButton, time_show_button_reward_ingame);
  ReadInt(kKeyTimeHideButton, time_hide_button_reward_ingame);
  ReadFloat(kKeyTaichiThreshold, taichi_threshold);
  ReadInt(kKeyLevelDesign, level_design);
  ReadText(kKeyIdAdmobBidding, id_Admob_Bidding);
  ReadText(kKeyLevelRateData, levelRateData);
  // Comes before SaveData, so a fetched interval of -5 is replaced by the default and not stored
  // for the next run.
  BoundDelays();
  // rateLevels stays as parsed at start: the new text counts from the next run.
  SaveData();
  Debug::LogWarning("OnRemoteDone " + std::to_string(fullads_enable) + " --");
  Debug::LogWarning("Fetch Values: ");
  Debug::LogWarning("interstitialAds_Interval: " + std::to_string(ads_interval));
  Debug::LogWarning("taichi_threshold: " + FloatText(taichi_threshold));
  Debug::LogWarning("id_Admob_Bidding: " + id_Admob_Bidding);
  Debug::LogWarning("count_ads_enable: " + std::to_string(count_ads_enable));
  isDataFetched = true;
}

// The setter types must match the getters in LoadData; a copy saved under another type is reported
// there and dropped for the built-in value.
void RemoteConfigControl::SaveData() {
  PlayerPrefs::SetInt(kKeyLevelDesign, level_design);
  PlayerPrefs::SetInt(kKeyRequireInternet, require_internet);
  PlayerPrefs::SetInt(kKeyFullAdsEnable, fullads_enable);
  PlayerPrefs::SetInt(kKeyBannerEnable, banner_enable);
  PlayerPrefs::SetInt(kKeyStartAppEnable, startapp_enable);
  PlayerPrefs::SetInt(kKeyAdsInterval, ads_interval);
  PlayerPrefs::SetInt(kKeyCountAdsEnable, count_ads_enable);
  PlayerPrefs::SetInt(kKeyTimeLoadStartApp, time_load_startapp);
  PlayerPrefs::SetFloat(kKeyTaichiThreshold, taichi_threshold);
  PlayerPrefs::SetInt(kKeyTimeShowButton, time_show_button_reward_ingame);
  PlayerPrefs::SetInt(kKeyTimeHideButton, time_hide_button_reward_ingame);
  PlayerPrefs::SetString(kKeyLevelRateData, levelRateData);
  PlayerPrefs::SetString(kKeyIdAdmobBidding, id_Admob_Bidding);
}

namespace {
// Whether the stored copy under `key` has the type the value is read as: a
// getter asked for another type gives back whichever default it was handed.
bool StoredAsTypeOf(const std::string& key, const RC::DefaultValue& value) {
  // A stored 7 comes back as 7 from both calls and they agree; a stored text comes back as 0 and
  // 1, and they differ.
  if (std::holds_alternative<int>(value)) return PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1);
  if (std::holds_alternative<float>(value)) return PlayerPrefs::GetFloat(key, 0) == PlayerPrefs::GetFloat(key, 1);
  return PlayerPrefs::GetString(key, "0") == PlayerPrefs::GetString(key, "1");
}

std::string StoredTypeName(const RC::DefaultValue& value) {
  if (std::holds_alternative<int>(value)) return "an integer";
  if (std::holds_alternative<float>(value)) return "a number";
  return "a text";
}
}  // namespace

void RemoteConfigControl::LoadData() {
  // This loop only records layers and warns; the fields are read further down. BuildDefaults
  // supplies the keys and their types here, not the values.
  for (const auto& [key, value] : BuildDefaults()) {
    if (key == kKeyFullAdsEnable || !PlayerPrefs::GetRaw(key)) continue;
    if (PlayerPrefs::HasKey(key) && StoredAsTypeOf(key, value)) {
      layers_[key] = "stored";
    } else {
      // The getter below falls back to the built-in value: say so, and show that layer.
      Debug::LogWarning("RemoteConfig: stored \"" + key + "\" is not " + StoredTypeName(value) + "; using the built-in value");
      layers_.erase(key);
    }
  }
  // "fullads_enable" is stored but deliberately not restored: each run starts at the built-in value.
  level_design = PlayerPrefs::GetInt(kKeyLevelDesign, kLevelDesign);
  require_internet = PlayerPrefs::GetInt(kKeyRequireInternet, kRequireInternet);
  banner_enable = PlayerPrefs::GetInt(kKeyBannerEnable, kBannerEnable);
  startapp_enable = PlayerPrefs::GetInt(kKeyStartAppEnable, kStartAppEnable);
  ads_interval = PlayerPrefs::GetInt(kKeyAdsInterval, kAdsInterval);
  count_ads_enable = PlayerPrefs::GetInt(kKeyCountAdsEnable, kCountAdsEnable);
  time_load_startapp = PlayerPrefs::GetInt(kKeyTimeLoadStartApp, kTimeLoadStartApp);
  taichi_threshold = PlayerPrefs::GetFloat(kKeyTaichiThreshold, kTaichiThreshold);
  time_show_button_reward_ingame = PlayerPrefs::GetInt(kKeyTimeShowButton, kTimeShowButtonRewardIngame);
  time_hide_button_reward_ingame = PlayerPrefs::GetInt(kKeyTimeHideButton, kTimeHideButtonRewardIngame);
  levelRateData = PlayerPrefs::GetString(kKeyLevelRateData, kLevelRateData);
  id_Admob_Bidding = PlayerPrefs::GetString(kKeyIdAdmobBidding, DefaultIdAdmobBidding());
  BoundDelays();
  ParseRateLevelData();
}

// Splits the text at each bar, so 10|25 gives 10 and 25 in the written order. One bad piece
// discards the whole list in favour of the defaults; empty text and 10||50 both contain an empty
// piece and end that way.
void RemoteConfigControl::ParseRateLevelData() {
  rateLevels.clear();
  size_t start = 0;
  for (;;) {
    size_t bar = levelRateData.find('|', start);
    std::string piece = levelRateData.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    auto value = ParseInt32(piece);
    if (!value) {
      rateLevels = DefaultRateLevels();
      return;
    }
    rateLevels.push_back(*value);
    if (bar == std::string::npos) return;
    start = bar + 1;
  }
}
