/*
 * Starts or activates the social SDK session and forwards app events to it; the first component to
 * wake becomes `instance`, and only that one clears it.
 */
#include "analytics/FacebookEventManager.hpp"

#include "engine/log.hpp"
#include "sdk/services.hpp"

void FacebookEventManager::Awake() {
  if (!instance) instance = this;
  InitOrActivate();
}

void FacebookEventManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FacebookEventManager::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) InitOrActivate();
}

void FacebookEventManager::InitOrActivate() {
  auto& social = sdk::Services::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The callback asks IsInitialized again, because Init can finish without success.
  social.Init([] {
    auto& s = sdk::Services::Social();
    if (s.IsInitialized()) s.ActivateApp();
    else Debug::LogWarning("FacebookEventManager: failed to initialize the social SDK");
  });
}

void FacebookEventManager::LogEventFacebook(const std::string& eventName, float ltv) {
  auto& social = sdk::Services::Social();
  if (!social.IsInitialized()) return;
  // Zero or negative ltv sends the event without a value.
  if (ltv > 0) social.LogAppEvent(eventName, ltv);
  else social.LogAppEvent(eventName, std::nullopt);
}
