#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "engine/clock.hpp"
#include "engine/object.hpp"

// Counts the days on which the game is started and the days since the first
// start; sets the profile's login flags and the day-3 milestone.
class UILogin7Day : public Component {
 public:
  static inline UILogin7Day* instance = nullptr;
  static inline const std::string LAST_DAY_PLAY = "LOGIN7DAY_LAST_DAY_PLAY";
  static inline const std::string COUNT = "LOGIN7DAY_COUNT";
  static inline const std::string DAY_ACTIVE = "Day_Active";

  int countLogin = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetCountLogin();
  // Counts today once; false on the very first start.
  static bool CheckClaimedLogin();
  static int GetCountDayLogin();
  // Whole calendar days from the local date of `from` to that of `to` (negative when `to` is earlier).
  static int CalendarDaysBetween(Clock::TimePoint from, Clock::TimePoint to);

 private:
  static std::optional<Clock::TimePoint> ReadLastDay();
};
