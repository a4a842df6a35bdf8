/*
 * Hands reminders to the notification plugin and keeps a stored list of their identifiers, so that
 * a later run can withdraw them. Sending records a new identifier first and then calls the plugin;
 * cancelling the schedule loads the same list, withdraws each entry and empties it. Calls that
 * need the plugin go through EnsureBridge, which fills the two shared pointers, so neither is to
 * be used before it has returned true.
 */
#include "services/MyNotification.hpp"

#include <limits>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "sdk/notifications.hpp"
#include "services/NotificationData.hpp"

bool MyNotification::EnsureBridge() {
  if (!activity) activity = sdk::Activity::Current();
  // Looked up each time (a map lookup): a plugin swapped out by the registry never leaves a stale pointer.
  pluginActivity = sdk::Notifications::FindClass(kPluginClass);
  if (!activity || !pluginActivity) {
    Debug::LogError(std::string("MyNotification: no ") + (!activity ? "activity" : "notification plugin") +
                    "; notifications are off");
    return false;
  }
  return true;
}

bool MyNotification::SendPush(const std::string& title, const std::string& des, int timeDelay, bool isSpecial,
                              const std::string& callBack) {
  const int id = Random::Range(0, std::numeric_limits<int32_t>::max());
  NotificationData data = NotificationData::Load();
  // Stored before the plugin is called, so no reminder is scheduled without an identifier to
  // cancel it by.
  data.notificationID.push_back(id);
  data.Save();
  if (!EnsureBridge()) return false;
  const char* main = sdk::Activity::kMainActivityClass;
  if (isSpecial) pluginActivity->StartSpecial(main, id, title, des, timeDelay, callBack);
  else pluginActivity->Start(main, id, title, des, timeDelay, callBack);
  return true;
}

bool MyNotification::CancelAllDisplayNotification() {
  if (!EnsureBridge()) return false;
  pluginActivity->ClearAllNotification();
  return true;
}

bool MyNotification::CancelAllScheduleNotification() {
  NotificationData data = NotificationData::Load();
  // An empty list needs no plugin and succeeds; a missing plugin returns before the list is
  // cleared, so the identifiers remain for a later try.
  if (!data.notificationID.empty() && !EnsureBridge()) return false;
  for (int32_t id : data.notificationID) pluginActivity->CancelScheduledNotification(id);
  data.notificationID.clear();
  data.Save();
  return true;
}

std::string MyNotification::GetNotificationCallback() {
  if (!EnsureBridge()) return {};
  sdk::Intent& intent = activity->GetIntent();
  if (!intent.HasExtra(kCallBackExtra)) return {};
  std::string callBack = intent.GetStringExtra(kCallBackExtra);
  // Removed so that the next resume does not report the same launch again.
  intent.RemoveExtra(kCallBackExtra);
  return callBack;
}

void MyNotification::ResetForTests() {
  activity = nullptr;
  pluginActivity = nullptr;
}
