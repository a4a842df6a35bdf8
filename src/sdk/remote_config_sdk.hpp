#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clock.hpp"

namespace sdk {

// The operations the game makes of a remote configuration service.
class RemoteConfigSdk {
 public:
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  enum class LastFetchStatus { Success, Failure, Pending };
  enum class FetchFailureReason { Invalid, Throttled, Error };
  enum class TaskStatus { Canceled, Faulted, Completed };

  struct FetchTask {
    TaskStatus status = TaskStatus::Faulted;
  };
  struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    Clock::TimePoint throttledEndTime{};
    Clock::TimePoint fetchTime{};
  };
  // A value as the service holds it. Empty optionals: the value cannot be
  // read that way (a text that is no number, a list, no value at all).
  struct ConfigValue {
    nlohmann::json raw;  // null when the key has neither a remote value nor a default
    bool fetched = false;  // the activated remote value, not the default
    std::optional<double> DoubleValue() const;
    std::optional<std::string> StringValue() const;
  };
  using DefaultValue = std::variant<int, float, std::string>;
  using Defaults = std::vector<std::pair<std::string, DefaultValue>>;

  virtual ~RemoteConfigSdk() = default;
  // Answers on the main thread (through the dispatcher), never inside the call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) = 0;
  virtual void SetDefaultsAsync(const Defaults& defaults) = 0;
  // Completion on the main thread. A zero cache expiration always asks the source.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> completion) = 0;
  virtual ConfigInfo Info() const = 0;
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  virtual bool Activate() = 0;
  // The activated remote value of `key`, else its default.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

const char* ToText(RemoteConfigSdk::DependencyStatus status);

// Local service: one JSON object fetched from a URL (file:// or http(s)://)
// through Http on its worker thread. The URL is the `--remote-config`
// override, else build settings "/remote_config/url" ("{assets}" stands for
// the assets folder), unless "/remote_config/enabled" is false. No URL, or
// "none": the dependency check answers UnavailableDisabled.
// Failed transfer or unusable body → failure "error"; HTTP 429 → failure
// "throttled", until now + the body's "retry_after" seconds (default 60).
class LocalRemoteConfig : public RemoteConfigSdk {
 public:
  LocalRemoteConfig();
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) override;
  void SetDefaultsAsync(const Defaults& defaults) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> completion) override;
  ConfigInfo Info() const override;
  bool Activate() override;
  ConfigValue GetValue(const std::string& key) const override;

  // The URL in force now; empty when the source is switched off.
  static std::string SourceUrl();
  static constexpr size_t kMaxBodyBytes = size_t{1} << 20;  // a configuration is a few hundred bytes
  int FetchCount() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace sdk
