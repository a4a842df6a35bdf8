/*
 * Rebuilds the reminder schedule at start and records which notification opened the app. Awake
 * claims the single instance, then StartSequence reads the launch callback, clears shown and
 * scheduled notifications and queues the default series, stopping if a cancel fails. Update polls
 * the local notification service, where there is one, about once a second, and a return from pause
 * checks for a callback again.
 */
#include "services/NotificationControl.hpp"

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "sdk/notifications.hpp"
#include "services/MyNotification.hpp"

namespace {
struct Reminder {
  const char* text;
  float days;  // after today's 08:00
  const char* callBack;
};
constexpr int kBaseHour = 8;
constexpr float kPollSeconds = 1.f;  // real time between looks at the schedule

// The rest of today, by the hour of now, then the fixed week.
const Reminder kEarly[] = {{NotificationControl::T1, 0.167f, "d1"}, {NotificationControl::T2, 0.5f, "d1-1"}};
const Reminder kMidday[] = {{NotificationControl::T3, 0.5f, "d1-1"}};
const Reminder kWeek[] = {
    {NotificationControl::T1, 1.f, "d1"},        {NotificationControl::T2, 1.1666666f, "d1-1"},
    {NotificationControl::T3, 1.5f, "d1-2"},     {NotificationControl::T1, 2.f, "d2"},
    {NotificationControl::T2, 3.f, "d3"},        {NotificationControl::T3, 5.f, "d5"},
    {NotificationControl::T4, 7.f, "d7"},
};
}  // namespace

// Creates the object on demand; the last line relies on the new component's Awake having set
// instance.
NotificationControl* NotificationControl::GetInstance() {
  if (instance) return instance;
  if (auto* found = FindObjectOfType<NotificationControl>()) return found;
  GameObject::Create("NotificationControl")->AddComponent<NotificationControl>();
  return instance;
}

void NotificationControl::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(gameObject);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
  StartSequence();
}

void NotificationControl::OnDestroy() {
  // A duplicate destroyed by Awake also ends here and must not clear the pointer to the surviving
  // one.
  if (instance == this) instance = nullptr;
}

bool NotificationControl::StartSequence() {
  const sdk::NotificationBatch batch;  // one write for the withdrawn and the new reminders
  CheckCallBack();
  if (!MyNotification::CancelAllDisplayNotification()) return false;
  // Old reminders go before new ones are sent: the cancel withdraws everything in the stored list,
  // which would otherwise include the fresh identifiers.
  if (!MyNotification::CancelAllScheduleNotification()) return false;
  SendDefaultNoty();
  return true;
}

void NotificationControl::Update() {
  if (Time::unscaledTime < nextPoll_) return;
  nextPoll_ = Time::unscaledTime + kPollSeconds;
  if (auto* local = sdk::Notifications::Local()) local->Poll();
}

void NotificationControl::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) CheckCallBack();
}

void NotificationControl::SendNoti(const std::string& title, const std::string& message, int seconds,
                                   const std::string& callBackMessage) {
  MyNotification::SendPush(title, message, seconds, false, callBackMessage);
}

void NotificationControl::SendNotiSpecial(const std::string& title, const std::string& message, int seconds,
                                          const std::string& callBackMessage) {
  MyNotification::SendPush(title, message, seconds, true, callBackMessage);
}

void NotificationControl::CancelDisplay() { MyNotification::CancelAllDisplayNotification(); }

void NotificationControl::CancelNoti() { MyNotification::CancelAllScheduleNotification(); }

void NotificationControl::CheckCallBack() {
  std::string callBack = MyNotification::GetNotificationCallback();
  if (callBack.empty()) return;
  lastCallBack = callBack;
  Debug::Log("NotificationControl: opened from the notification \"" + callBack + "\"");
}

int NotificationControl::SecondsUntil(Clock::TimePoint now, float days) {
  std::tm base = Clock::LocalTm(now);
  base.tm_hour = kBaseHour;
  base.tm_min = 0;
  base.tm_sec = 0;
  // -1 lets mktime work out whether daylight saving applies at 08:00, which may differ from the
  // flag taken at now.
  base.tm_isdst = -1;
  const std::time_t baseSeconds = std::mktime(&base);
  const double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  // At 10:00 with days 0.5 this is 08:00 plus 43200 seconds, or 20:00, giving 36000. A time
  // already past gives a negative result.
  const double at = static_cast<double>(baseSeconds) + static_cast<double>(days) * 86400.0;
  return static_cast<int>(std::trunc(at - nowSeconds));
}

void NotificationControl::SendDefaultNoty() {
  const Clock::TimePoint now = Clock::Now();
  const int hour = Clock::LocalTm(now).tm_hour;
  std::vector<Reminder> series;
  // Up to 08:59, today still gets reminders near 12:00 (0.167 of a day) and at 20:00; from 09:00
  // to 14:59 just the one at 20:00; from 15:00 on, the week alone, which begins at 08:00 tomorrow.
  if (hour <= 8) series.assign(std::begin(kEarly), std::end(kEarly));
  else if (hour <= 14) series.assign(std::begin(kMidday), std::end(kMidday));
  series.insert(series.end(), std::begin(kWeek), std::end(kWeek));
  for (const Reminder& r : series)
    if (!MyNotification::SendPush(kTitle, r.text, SecondsUntil(now, r.days), true, r.callBack)) return;
}
