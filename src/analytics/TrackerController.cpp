/*
 * Passes events to the analytics service, either through a single scene component that is found or
 * created on demand, or straight from the static Tracker functions. User properties and
 * LogEventFirebase are dropped until RemoteConfigControl reports that Firebase is up; milestones,
 * screen views and direct events are not held back. A collected record is a pair of parallel lists
 * whose first value is the event name.
 */
#include "analytics/TrackerController.hpp"

#include "config/RemoteConfigControl.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

TrackerController* TrackerController::Instance() {
  if (_instance) return _instance;
  // A logger already marked destroyed is passed over, so it is not cached again.
  if (auto* found = FindObjectOfType<TrackerController>(); found && !found->gameObject->isDestroyed()) {
    _instance = found;
    return _instance;
  }
  // No logger in the scene: make one rather than lose every event.
  auto* go = GameObject::Create("TrackerController");
  // The return below hands out _instance, so it relies on Awake setting it during AddComponent.
  go->AddComponent<TrackerController>();
  return _instance;
}

void TrackerController::Awake() {
  // A second logger removes its whole GameObject and returns before the set-up.
  if (_instance && _instance != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  _instance = this;
  parameterName.clear();
  parameterValue.clear();
  sdk::Services::Analytics().SetUserId(sdk::Services::DeviceId());
  GameObject::DontDestroyOnLoad(gameObject);
}

void TrackerController::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live logger.
  if (_instance == this) _instance = nullptr;
}

bool TrackerController::IsFirebaseInitialized() {
  return RemoteConfigControl::instance && RemoteConfigControl::instance->isFirebaseInitialized;
}

void TrackerController::SendCollected() {
  if (parameterValue.empty()) return;  // a record always names its event first
  std::vector<sdk::Param> params;
  // Starts at 1 because slot 0 is the event: values {"gem", "7"} with second name "level" send
  // "gem" with level = "7". Both lists must be equally long.
  for (size_t i = 1; i < parameterName.size(); ++i) params.push_back({parameterName[i], parameterValue[i]});
  sdk::Services::Analytics().LogEvent(parameterValue[0], params);
}

void TrackerController::SetUserProperties(const Analytics::USER_PROPERTIES& record) {
  if (!IsFirebaseInitialized()) return;
  if (!record.value) {
    Debug::LogWarning(std::string("Tracker: user property ") + ToText(record.user_properties) + " has no value");
    return;
  }
  sdk::Services::Analytics().SetUserProperty(ToText(record.user_properties), *record.value);
}

void TrackerController::LogEventML(const std::string& name) { sdk::Services::Analytics().LogEvent(name, {}); }

// ---- Tracker ----
void Tracker::SetUserProperties(const Analytics::USER_PROPERTIES& record) {
  if (auto* c = TrackerController::Instance()) c->SetUserProperties(record);
}

void Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE type, const std::string& value) {
  SetUserProperties(Analytics::USER_PROPERTIES{type, value});
}

void Tracker::LogEventML(ML_EVENT_TYPE type) { LogEventML(std::string(ToText(type))); }

void Tracker::LogEventML(const std::string& name) {
  // ToText yields "" for an unlisted value, which is how the enumeration overload reaches this
  // error.
  if (name.empty()) {
    Debug::LogError("Tracker: milestone value outside the list");
    return;
  }
  if (auto* c = TrackerController::Instance()) c->LogEventML(name);
}

void Tracker::LogEvent_ScreenView(const std::string& name) {
  using A = sdk::AnalyticsSdk;
  const std::string screenClass = sdk::BuildSettings::GetString("/analytics/screen_class", "TintloopEngine");
  sdk::Services::Analytics().LogEvent(A::EventScreenView,
                                      {{A::ParameterScreenName, name}, {A::ParameterScreenClass, screenClass}});
}

void Tracker::LogEventFirebase(const std::string& name) {
  if (!TrackerController::IsFirebaseInitialized()) return;
  sdk::Services::Analytics().LogEvent(name, {});
}

void Tracker::LogEventDirect(const std::string& name, const std::vector<sdk::Param>& params) {
  sdk::Services::Analytics().LogEvent(name, params);
}
