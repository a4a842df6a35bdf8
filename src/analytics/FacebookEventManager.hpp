#pragma once
#include <string>

#include "engine/object.hpp"

// Owns the social app-events session: initialises or activates it when
// created and on every return from pause.
class FacebookEventManager : public Component {
 public:
  static inline FacebookEventManager* instance = nullptr;

  void Awake() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnDestroy() override;

  // One app event, no parameters; ltv > 0 is sent as its value. Dropped while
  // the social service is not initialised.
  static void LogEventFacebook(const std::string& eventName, float ltv);

 private:
  static void InitOrActivate();
};
