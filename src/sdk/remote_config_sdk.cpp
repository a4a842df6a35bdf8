/*
 * Fetches a JSON object of settings from a configured source and answers lookups from it, with
 * defaults behind it. Values pass through two stages: FetchAsync fills the fetched set, and only
 * Activate copies that into the active set GetValue reads. A fetched value is therefore invisible
 * until it is activated. Fetch callbacks hold the shared state weakly, so an answer that arrives
 * after the service is gone is dropped.
 */
#include "sdk/remote_config_sdk.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/dispatcher.hpp"
#include "engine/http.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

namespace sdk {

const char* ToText(RemoteConfigSdk::DependencyStatus status) {
  using S = RemoteConfigSdk::DependencyStatus;
  switch (status) {
    case S::Available: return "Available";
    case S::UnavailableDisabled: return "UnavailableDisabled";
    case S::UnavailableInvalid: return "UnavailableInvalid";
    case S::UnavailableMissing: return "UnavailableMissing";
    case S::UnavailablePermission: return "UnavailablePermission";
    case S::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case S::UnavailableUpdating: return "UnavailableUpdating";
    case S::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum. Leaving out a default case lets the compiler point
  // out a new status that has no text.
  return "UnavailableOther";
}

namespace {
// Whole text as a finite decimal number, white space around allowed.
std::optional<double> ParseNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double d = std::strtod(begin, &end);
  // No number at the start, as with "" or "abc".
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // " 2.5 " gives 2.5, while "2.5x" stops at the x and gives none. "1e999" overflows to infinity
  // and gives none as well.
  if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}
}  // namespace

std::optional<double> RemoteConfigSdk::ConfigValue::DoubleValue() const {
  // Booleans are not numbers here: true gives no double, though StringValue gives "true" for it.
  if (raw.is_number()) return raw.get<double>();
  if (raw.is_string()) return ParseNumber(raw.get<std::string>());
  return std::nullopt;
}

std::optional<std::string> RemoteConfigSdk::ConfigValue::StringValue() const {
  if (raw.is_string()) return raw.get<std::string>();
  // The JSON form serves as the text, so 3 becomes "3". Null, arrays and objects have no text.
  if (raw.is_number() || raw.is_boolean()) return raw.dump();
  return std::nullopt;
}

struct LocalRemoteConfig::State {
  nlohmann::json defaults = nlohmann::json::object();
  nlohmann::json fetched = nlohmann::json::object();
  nlohmann::json active = nlohmann::json::object();
  bool hasUnactivated = false;
  ConfigInfo info;
  int fetchCount = 0;
};

LocalRemoteConfig::LocalRemoteConfig() : state_(std::make_shared<State>()) {}

std::string LocalRemoteConfig::SourceUrl() {
  std::string url = Services::RemoteConfigSource();
  // A source set in Services wins over the build settings, including their "enabled" switch.
  if (url.empty()) {
    if (!BuildSettings::GetBool("/remote_config/enabled", true)) return "";
    url = BuildSettings::GetString("/remote_config/url", "");
  }
  // An empty result means there is no source: the dependency check reports UnavailableDisabled and
  // a fetch fails without a request.
  if (url == "none") return "";
  const std::string token = "{assets}";
  // Only the first token is replaced. With the resource root at /game/assets,
  // "{assets}/config.json" becomes "/game/assets/config.json".
  if (auto pos = url.find(token); pos != std::string::npos) {
    auto root = std::filesystem::absolute(Resources::Root()).lexically_normal().string();
    url.replace(pos, token.size(), root);
  }
  return url;
}

void LocalRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) {
  // Available says only that a source is configured, not that it can be reached.
  DependencyStatus status = SourceUrl().empty() ? DependencyStatus::UnavailableDisabled : DependencyStatus::Available;
  Dispatcher::Post([callback = std::move(callback), status] {
    if (callback) callback(status);
  });
}

void LocalRemoteConfig::SetDefaultsAsync(const Defaults& defaults) {
  auto& d = state_->defaults;
  // Starts from an empty object, so defaults from an earlier call do not linger.
  d = nlohmann::json::object();
  for (const auto& entry : defaults)
    std::visit([&d, &key = entry.first](const auto& v) { d[key] = v; }, entry.second);
}

namespace {
constexpr double kDefaultRetryAfter = 60;     // seconds, when the answer names none
constexpr double kMaxRetryAfter = 24 * 3600;  // a longer wait is a broken answer

void ApplyResponse(LocalRemoteConfig::ConfigInfo& info, nlohmann::json& fetched, bool& hasUnactivated,
                   const HttpResponse& r, RemoteConfigSdk::TaskStatus& task) {
  using R = RemoteConfigSdk;
  auto now = Clock::Now();
  // Failure is assumed first, so each early return below reports one. Fetched data and its flag
  // change only at the end, which leaves an earlier fetch ready to activate after a failed one.
  task = R::TaskStatus::Faulted;
  info.lastFetchStatus = R::LastFetchStatus::Failure;
  if (r.status == 429) {
    auto body = JsonRead::Parse(r.body, "RemoteConfig: the throttled answer");
    JsonReader reader(body, "RemoteConfig: the throttled answer");
    // A body of {"retry_after": 120} received at 12:00 throttles until 12:02; without a usable
    // object the wait is 60 seconds.
    const double wait = body.is_object() ? reader.Optional().Number("retry_after", kDefaultRetryAfter, 0, kMaxRetryAfter)
                                         : kDefaultRetryAfter;
    info.lastFetchFailureReason = R::FetchFailureReason::Throttled;
    info.throttledEndTime = now + std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::duration<double>(wait));
    return;
  }
  info.lastFetchFailureReason = R::FetchFailureReason::Error;
  if (r.tooLarge)
    Debug::LogError("RemoteConfig: the answer is longer than " + std::to_string(LocalRemoteConfig::kMaxBodyBytes) +
                    " bytes; it was cut off and ignored");
  if (!r.ok) return;  // Http has logged the transfer problem
  auto body = JsonRead::Parse(r.body, "RemoteConfig: the fetched answer");
  if (body.is_discarded() || !body.is_object()) {
    Debug::LogError("RemoteConfig: the fetched text is not a JSON object");
    return;
  }
  fetched = std::move(body);
  hasUnactivated = true;
  info.lastFetchStatus = R::LastFetchStatus::Success;
  info.fetchTime = now;
  task = R::TaskStatus::Completed;
}
}  // namespace

// The expiration is ignored: each call with a source sends a request, however recent the last
// fetch was.
void LocalRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(const FetchTask&)> completion) {
  std::string url = SourceUrl();
  std::weak_ptr<State> weak = state_;
  state_->fetchCount++;
  state_->info.lastFetchStatus = LastFetchStatus::Pending;
  if (url.empty()) {
    // Without a source the failure is still posted, so completion arrives through the dispatcher
    // here too.
    Dispatcher::Post([weak, completion = std::move(completion)] {
      auto s = weak.lock();
      if (!s) return;
      s->info.lastFetchStatus = LastFetchStatus::Failure;
      s->info.lastFetchFailureReason = FetchFailureReason::Error;
      if (completion) completion(FetchTask{TaskStatus::Faulted});
    });
    return;
  }
  HttpRequest request;
  request.url = url;
  request.maxBodyBytes = kMaxBodyBytes;
  Http::Send(std::move(request), [weak, completion = std::move(completion)](const HttpResponse& r) {
    auto s = weak.lock();
    if (!s) return;  // the service was replaced meanwhile
    FetchTask task;
    // The state is updated before completion runs, so completion may call Activate or Info and see
    // this answer.
    ApplyResponse(s->info, s->fetched, s->hasUnactivated, r, task.status);
    if (completion) completion(task);
  });
}

RemoteConfigSdk::ConfigInfo LocalRemoteConfig::Info() const { return state_->info; }

bool LocalRemoteConfig::Activate() {
  if (!state_->hasUnactivated) return false;
  // Replaces the whole active set: a key missing from the new answer falls back to its default,
  // even if the previous answer had it.
  state_->active = state_->fetched;
  state_->hasUnactivated = false;
  return true;
}

RemoteConfigSdk::ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  // Presence decides, not content: a key that is null in the active set still hides its default.
  // The true flag is given only to values from the active set.
  if (auto it = state_->active.find(key); it != state_->active.end()) return ConfigValue{*it, true};
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return ConfigValue{*it};
  // A null value makes both DoubleValue and StringValue answer none.
  return ConfigValue{nullptr};
}

// Counts calls to FetchAsync, including those that had no source.
int LocalRemoteConfig::FetchCount() const { return state_->fetchCount; }

}  // namespace sdk
