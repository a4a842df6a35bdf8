#pragma once
#include <string>

#include "engine/clock.hpp"
#include "engine/object.hpp"

// Withdraws the reminders of the last run and schedules a fresh week of them
// at every start; recognises a launch from a notification. Lives for the run.
class NotificationControl : public Component {
 public:
  static inline NotificationControl* instance = nullptr;
  static constexpr const char* kTitle = "Tintloop";
  static constexpr const char* T1 = "Morning, Are you ready for the challenges of tintloop !!!";
  static constexpr const char* T2 = "Are you a smart person? Let's try to solve the extremely difficult puzzles!";
  static constexpr const char* T3 = "Colorful rings and many levels of entertainment!";
  static constexpr const char* T4 = "Colorful rings and extremely difficult levels are waiting for you!";

  std::string lastCallBack;  // the callback of the notification that opened the app, if any

  static NotificationControl* GetInstance();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;  // hands due notifications to the desktop
  void OnApplicationPause(bool pauseStatus) override;

  void SendNoti(const std::string& title, const std::string& message, int seconds, const std::string& callBackMessage);
  void SendNotiSpecial(const std::string& title, const std::string& message, int seconds,
                       const std::string& callBackMessage);
  void CancelDisplay();
  void CancelNoti();
  void CheckCallBack();
  void SendDefaultNoty();

  // Whole seconds from `now` to today's 08:00 plus `days`, toward zero.
  static int SecondsUntil(Clock::TimePoint now, float days);

 private:
  bool StartSequence();
  float nextPoll_ = 0;
};
