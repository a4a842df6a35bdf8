#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

class RemoteConfigSdk;
class LocalAnalytics;
class LocalAttribution;
class LocalSocial;
class LocalRemoteConfig;

// ---- Analytics service -------------------------------------------------
using ParamValue = std::variant<std::string, double>;
struct Param {
  std::string name;
  ParamValue value;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void LogEvent(const std::string& name, const std::vector<Param>& params) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;

  // The service's standard names.
  static constexpr const char* EventScreenView = "screen_view";
  static constexpr const char* ParameterScreenName = "screen_name";
  static constexpr const char* ParameterScreenClass = "screen_class";
  static constexpr const char* ParameterValue = "value";
};

// ---- Attribution service -----------------------------------------------
struct AdRevenue {
  std::string source;    // "applovin_max_sdk", "admob_sdk"
  double revenue = 0;    // in `currency`
  std::string currency;  // "usd"
  std::optional<std::string> network;
  std::optional<std::string> adUnit;
  std::optional<std::string> placement;
};

struct InstallAttribution {
  std::string network;
  std::string campaign;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void TrackEvent(const std::string& token) = 0;
  virtual void TrackEvent(const std::string& token, double revenue, const std::string& currency) = 0;
  virtual void TrackAdRevenue(const AdRevenue& record) = 0;
  // The install's attribution; empty when none is known. Answers on the main thread.
  virtual void GetAttribution(std::function<void(const std::optional<InstallAttribution>&)> callback) = 0;
};

// ---- Social app-events service -----------------------------------------
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum) = 0;
};

// ---- Registry ----------------------------------------------------------
// The one place game code gets its outside services from. Each starts as the
// local implementation; tests may swap in their own.
class Services {
 public:
  // Data folder for events.jsonl and secrets.json; fresh local services.
  static void Init(const std::string& dataDir);
  static const std::string& DataDir();
  // A stable id for this install (kept in `<data>/device_id`), given to the
  // analytics service as its user id.
  static std::string DeviceId();

  static AnalyticsSdk& Analytics();
  static AttributionSdk& Attribution();
  static SocialSdk& Social();
  static RemoteConfigSdk& RemoteConfig();

  static void SetAnalytics(std::unique_ptr<AnalyticsSdk> impl);
  static void SetAttribution(std::unique_ptr<AttributionSdk> impl);
  static void SetSocial(std::unique_ptr<SocialSdk> impl);
  static void SetRemoteConfig(std::unique_ptr<RemoteConfigSdk> impl);

  // The local implementations, for their test and console controls; null
  // when another implementation was installed.
  static LocalAnalytics* LocalAnalyticsSdk();
  static LocalAttribution* LocalAttributionSdk();
  static LocalSocial* LocalSocialSdk();
  static LocalRemoteConfig* LocalRemoteConfigSdk();

  // `--remote-config URL`: a file:// or http(s):// URL, or "none" to switch
  // the source off. Empty = the URL of the build settings.
  static void SetRemoteConfigSource(const std::string& urlOrNone);
  static const std::string& RemoteConfigSource();

  // Fresh local services, no data folder, source override cleared, sink emptied.
  static void ResetForTests();
};

}  // namespace sdk
