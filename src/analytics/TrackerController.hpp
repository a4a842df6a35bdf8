#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "analytics/Analytics.hpp"
#include "analytics/MlEventType.hpp"
#include "engine/object.hpp"
#include "sdk/services.hpp"

// The reflective logger: turns any Analytics record into one analytics event
// by walking the record's member list in declared order. One instance for the
// whole run (kept across scene loads).
class TrackerController : public Component {
 public:
  static inline TrackerController* _instance = nullptr;
  // The live instance; else the first one in the scene; else one made on demand.
  static TrackerController* Instance();

  std::vector<std::string> propertyInfo;    // member names of the record being logged
  std::vector<std::string> parameterName;   // collected member names
  std::vector<std::string> parameterValue;  // collected member texts
  std::optional<std::string> stringCache;   // the member value under test
  const std::string _null = "NONE";

  void Awake() override;
  void OnDestroy() override;

  // Dropped while the remote configuration has not come up.
  template <class Record>
  void LogEvent(const Record& record);
  void SetUserProperties(const Analytics::USER_PROPERTIES& record);
  // A bare milestone event; never dropped.
  void LogEventML(const std::string& name);

  // RemoteConfigControl.isFirebaseInitialized (false without an instance).
  static bool IsFirebaseInitialized();

 private:
  template <class Record>
  void Collect(const Record& record);
  void SendCollected();
};

namespace analytics_detail {
inline std::optional<std::string> MemberText(const Analytics::Text& text) { return text; }
template <class E>
  requires std::is_enum_v<E>
std::optional<std::string> MemberText(E value) {
  return std::string(ToText(value));
}
}  // namespace analytics_detail

template <class Record>
void TrackerController::Collect(const Record& record) {
  propertyInfo.clear();
  parameterName.clear();
  parameterValue.clear();
  Record::VisitMembers(record, [this](const char* name, const auto& member) {
    propertyInfo.emplace_back(name);
    stringCache = analytics_detail::MemberText(member);
    if (!stringCache || *stringCache == _null) return;
    parameterName.emplace_back(name);
    parameterValue.push_back(*stringCache);
  });
  stringCache.reset();
}

template <class Record>
void TrackerController::LogEvent(const Record& record) {
  if (!IsFirebaseInitialized()) return;
  Collect(record);
  SendCollected();
}

// A typed event record: one that declares its member list.
template <class R>
concept AnalyticsRecord = requires(const R& r) { R::VisitMembers(r, [](const char*, const auto&) {}); };

// The static facade the game calls.
class Tracker {
 public:
  template <AnalyticsRecord Record>
  static void LogEvent(const Record& record) {
    if (auto* c = TrackerController::Instance()) c->LogEvent(record);
  }
  // The service's own parameterless event by name, straight through (not gated).
  static void LogEvent(const std::string& name) { LogEventDirect(name); }
  static void SetUserProperties(const Analytics::USER_PROPERTIES& record);
  static void SetUserProperties(Analytics::USER_PROPERTIES_TYPE type, const std::string& value);
  static void LogEventML(ML_EVENT_TYPE type);
  static void LogEventML(const std::string& name);
  // Not gated.
  static void LogEvent_ScreenView(const std::string& name);

  // A parameterless status event, dropped while the remote configuration has
  // not come up.
  static void LogEventFirebase(const std::string& name);
  // Straight to the analytics service, never dropped (revenue events and the like).
  static void LogEventDirect(const std::string& name, const std::vector<sdk::Param>& params = {});
};
