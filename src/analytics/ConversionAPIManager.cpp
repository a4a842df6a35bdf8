/*
 * Sends one conversion event as an HTTP form post and logs the outcome. Awake loads the build
 * settings and has to run before the first call. CallEventAPI stores the time and the event in
 * members, then starts the coroutine, which copies them into a form, checks token and endpoint,
 * posts and waits for the answer.
 */
#include "analytics/ConversionAPIManager.hpp"

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "sdk/build_settings.hpp"

const char* ConversionAPIManager::ToText(ConversionType v) {
  // The list macro writes one case per value, so WEB yields "WEB"; the return after the switch
  // serves only numbers outside the enumeration.
  switch (v) {
#define CONVERSION_ENUM_CASE(n) \
  case ConversionType::n:       \
    return #n;
    CONVERSION_TYPE_LIST(CONVERSION_ENUM_CASE)
#undef CONVERSION_ENUM_CASE
  }
  return "";
}

const char* ConversionAPIManager::ToText(EventType v) {
  switch (v) {
#define CONVERSION_ENUM_CASE(n) \
  case EventType::n:            \
    return #n;
    CONVERSION_EVENT_TYPE_LIST(CONVERSION_ENUM_CASE)
#undef CONVERSION_ENUM_CASE
  }
  return "";
}

void ConversionAPIManager::Awake() {
  endpoint = sdk::BuildSettings::GetString("/conversion_api/endpoint", "");
  appID = sdk::BuildSettings::GetString("/app/package_id", "com.quillbeam.puzzlegames.hueloop");
  snapID = sdk::BuildSettings::GetString("/conversion_api/snap_app_id", "");
}

void ConversionAPIManager::CallEventAPI(EventType eventType_, ConversionType conversionType_) {
  // The coroutine takes no arguments and reads these members, so they must be set before it
  // starts.
  timeStamp = std::to_string(Clock::UnixSeconds(Clock::Now()));
  eventType = eventType_;
  conversionType = conversionType_;
  if (!StartCoroutine(CallConversionAPI())) Debug::LogWarning("ConversionAPI: component inactive; call dropped");
}

HttpFields ConversionAPIManager::GetFormData() const {
  return {
      {"app_id", appID},
      {"snap_app_id", snapID},
      {"timestamp", timeStamp},
      {"event_type", ToText(eventType)},
      {"event_conversion_type", ToText(conversionType)},
      {"event_tag", "appsignups"},
      {"transaction_id", ""},
      {"hashed_mobile_ad_id", ""},
      {"hashed_email", ""},
      {"hashed_phone_number", ""},
      {"hashed_idfv", ""},
      {"user_agent", ""},
      {"hashed_ip_address", ""},
  };
}

namespace {
// A token that could break the header line is refused (never echoed).
bool UsableToken(const std::string& token) {
  // The unsigned type matters: as a signed char, a byte such as 0xC3 would be negative and count
  // as a blank.
  for (unsigned char c : token)
    if (c <= 0x20 || c == 0x7f) return false;
  return !token.empty();
}
}  // namespace

Routine ConversionAPIManager::CallConversionAPI() {
  HttpFields form = GetFormData();  // built now: later calls do not disturb this one
  std::string event = ToText(eventType);
  auto token = sdk::Secrets::Get(kTokenSecret, kTokenEnv);
  // A missing token is logged as plain information, whereas an unusable token or a missing
  // endpoint is an error.
  if (!token) {
    Debug::Log("ConversionAPI: no access token configured; " + event + " not sent");
    co_return;
  }
  if (!UsableToken(*token)) {
    Debug::LogError("ConversionAPI: the access token holds blanks or control characters; " + event + " not sent");
    co_return;
  }
  if (endpoint.empty()) {
    Debug::LogError("ConversionAPI: no endpoint in the build settings; " + event + " not sent");
    co_return;
  }
  Promise<HttpResponse> answer;
  // The callback resolves its own copy of the promise, which wakes the co_await below.
  Http::PostForm(endpoint, form, {{"Authorization", "Bearer " + *token}},
                 [answer](const HttpResponse& r) mutable { answer.Resolve(r); });
  HttpResponse r = co_await answer.GetFuture();
  // Status 0 is tested first because its reason is in r.error; otherwise the status number is
  // logged.
  if (r.status == 0) Debug::LogError("ConversionAPI: " + event + " failed: " + r.error);
  else if (!r.ok) Debug::LogError("ConversionAPI: " + event + " failed with status " + std::to_string(r.status));
  else Debug::Log("API called successfully!! ");
}
