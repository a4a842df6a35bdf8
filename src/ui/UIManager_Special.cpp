// Special levels (offer and quit), the level list and the cheat tap target.
#include <charconv>
#include "ui/ScreenHelpers.hpp"
#include <chrono>
#include <cmath>

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "ui/DeviReruvud.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "levels/LevelPath.hpp"
#include "ui/UIManager.hpp"

namespace {
using Analytics::LEVEL_RESULT;
using Analytics::LEVEL_SPECIAL_ACTION;

using ScreenHelpers::Show;

// A whole number with nothing else around it but spaces.
bool ParseWholeNumber(const std::string& text, int& out) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const size_t e = text.find_last_not_of(' ') + 1;
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last;
}
}  // namespace

void UIManager::ShowPopupSpecialLevelPlay() {
  GameManager* gm = GameManager::instance;
  if (textSpecialLevel && gm) textSpecialLevel->text = "SPECIAL LEVEL " + std::to_string(gm->currentLevelID / LevelPath::kLevelsPerSpecial);
  Show(uiLevelPassed, false);  // the offer takes its place; the next level clears the rest
  Show(popupSpecialLevelPlay, true);
}

void UIManager::OnClickPlaySpecialLevel() {
  if (GameManager::instance) GameManager::instance->isSpecialLevel = true;
  Show(popupSpecialLevelPlay, false);
  NextLevel();
  AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION::start, LEVEL_RESULT::none, 0, 0, 0, 0);
  AppEventTracker::PushEvent_ClickButton("special_play");
}

void UIManager::OnClickSkipSpecialLevel() {
  if (GameManager::instance) GameManager::instance->isSpecialLevel = false;
  Show(popupSpecialLevelPlay, false);
  NextLevel();
  AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION::decline, LEVEL_RESULT::none, 0, 0, 0, 0);
  AppEventTracker::PushEvent_ClickButton("special_skip");
}

void UIManager::OnClickQuitSpecialLevel() {
  GameManager* gm = GameManager::instance;
  if (ShowWinInstead()) return;  // the special level is won: its win screen, not a quit
  Show(popupSpecialLevelQuit, false);
  if (!gm) return;
  gm->isSpecialLevel = false;
  // Taken before the next level is set up, which zeroes the counters.
  const int turns = gm->turnPlay, seconds = gm->GetTimePlay();
  const int pillars = gm->numBoosterPillar, rollbacks = gm->numBoosterRollback;
  if (isQuitToSetting) {
    Show(uiSetting, true);
    PlayLevel(gm->currentLevelID, false);
  } else {
    PlayLevel(gm->currentLevelID, false);  // the load hides the list: show it after
    Show(popupListLevel, true);
  }
  AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION::quit, LEVEL_RESULT::none, turns, seconds, pillars, rollbacks);
  AppEventTracker::PushEvent_ClickButton("special_quit");
}

void UIManager::ButtonListLevel() {
  if (ShowWinInstead()) return;
  AdManager::Instance()->ShowInterstitialAd(
      [this] {
        if (ShowWinInstead()) return;
        GameManager* gm = GameManager::instance;
        if (gm && gm->isSpecialLevel) {
          isQuitToSetting = false;
          Show(popupSpecialLevelQuit, true);
        } else {
          Show(popupListLevel, true);
        }
        Tracker::LogEvent_ScreenView("Popup List Level");
        AppEventTracker::PushEvent_ClickButton("ingame_listlevel");
      },
      AdPlacements::FULL_LIST_LEVEL);
}

void UIManager::GoToLevel() {
  if (!inputLevel || !GameManager::instance) return;
  int n = 0;
  if (!ParseWholeNumber(inputLevel->text(), n) || n < 1 || n > levelListCount) return;
  if (ShowWinInstead()) return;
  GameManager::instance->isHardLevel = false;  // as a pick from the list
  PlayLevel(n - 1, false);
}

void UIManager::OnClickCheat() {
  const Clock::TimePoint now = Clock::Now();
  if (!dateTime.empty()) {
    const auto last = Clock::ParseIso8601(dateTime);
    // Halves round to even; the stored time has whole seconds only.
    const double gap = last ? std::nearbyint(std::chrono::duration<double>(now - *last).count()) : HUGE_VAL;
    if (gap > cheatTapGap) {
      countCheat = 0;
      dateTime = Clock::FormatIsoLocal(now);
      return;
    }
  }
  if (countCheat == cheatTapCount - 1) {
    DeviReruvud* d = DeviReruvud::Ensure();
    if (d && d->prefabCheat.build) d->prefabCheat.build();
    else Debug::LogWarning("Cheat panel: no panel template");
  }
  countCheat += 1;
  dateTime = Clock::FormatIsoLocal(now);
}
