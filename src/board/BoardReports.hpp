#pragma once
#include <string>

// The reports the board sends, in the words of the analytics layer.
namespace BoardReports {
struct LevelValues {
  int level = 0;  // currentLevelID
  bool hard = false;
  int turns = 0;
  int duration = 0;
  int pillar = 0;
  int rollback = 0;
};
void LevelStatus(const std::string& action, const std::string& result, const LevelValues& v);
void LevelSpecial(const std::string& action, const std::string& result, const LevelValues& v);
// InitLevel's play milestones for shown level n.
void PlayMilestones(int n, bool firstSession);
// EndGameLogic's reports for next-level number b.
void WinMilestones(int b, bool firstSession, int sessionDayActive, int profileDayActive);
void UnlockLevel(int levelShow);
void LevelDesign(int value);
void LosePopup(int timeShow, int turnShow, int level);
void Booster(const std::string& type, bool hard);
// A hint shown after `moves` moves, `left` hints left.
void HintUsed(int level, int moves, int left);
// The board became a lost cause after `moves` moves.
void LostCause(int level, int moves);
void NewLevelDay3(int currentLevelID);
void BareEvent(const std::string& name);  // LogEventFirebase
}  // namespace BoardReports
