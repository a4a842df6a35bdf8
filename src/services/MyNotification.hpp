#pragma once
#include <string>

namespace sdk {
class Activity;
class NotificationPlugin;
}  // namespace sdk

// The static bridge to the notification plugin.
class MyNotification {
 public:
  static constexpr const char* kPluginClass = "com.example.abc.pushnoty2.PushUtil";
  static constexpr const char* kCallBackExtra = "call_back";

  static inline sdk::Activity* activity = nullptr;
  static inline sdk::NotificationPlugin* pluginActivity = nullptr;

  // Each returns false when the plugin or the activity is missing (logged);
  // the caller's sequence then stops.
  static bool SendPush(const std::string& title, const std::string& des, int timeDelay, bool isSpecial,
                       const std::string& callBack);
  static bool CancelAllDisplayNotification();
  static bool CancelAllScheduleNotification();
  // The callback of the notification that opened the app, once; else empty.
  static std::string GetNotificationCallback();

  static void ResetForTests();  // forget the looked-up activity and plugin

 private:
  static bool EnsureBridge();
};
