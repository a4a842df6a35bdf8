#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/ColorHop.hpp"
#include "board/GameConfig.hpp"
#include "board/GameState.hpp"
#include "board/HopUndo.hpp"
#include "board/StickManager.hpp"
#include "rules/rules.hpp"
#include "engine/object.hpp"
#include "engine/particles.hpp"
#include "engine/prefabs.hpp"
#include "levels/Level.hpp"
#include "levels/TempLevel.hpp"

class Camera;
class Database;
class UIManager;

// The single controller of the puzzle board.
class GameManager : public Component {
 public:
  static inline GameManager* instance = nullptr;

  Database* data = nullptr;
  GameState gameState = GameState::IDLE;
  UIManager* uiManager = nullptr;
  TempLevel tempLevel;
  int currentLevelID = 0;
  Level currentLevel;
  Transform* tempObject = nullptr;
  Camera* mainCam = nullptr;
  ParticleSystem* leftVictory = nullptr;
  std::string revealEffect = "fx/reveal";
  GameConfig config;
  ColorHop colorConfig;
  Hop hiddenColor;
  ColorHop colorRoughConfig;
  Hop hiddenRoughColor;
  std::vector<StickManager*> sticks;
  std::vector<HopUndo> listHopUndo;
  int countHop = 0;
  int countStick = 0;
  bool isIntro = true;
  int cacheIndexTap1 = -1;
  float cacheYFirst = 0;
  float heightMoveFirst = 0;
  bool isShowEndGame = false;
  bool isEndGameShown = false;  // the win screen of this board has come
  float rateScreen = 0;
  int timeLevel = 0;
  int turnPlay = 0;
  HopManager* currentFirstHop = nullptr;
  float waitFor2Hop = 0;
  const Prefab* curHopPrefab = nullptr;
  int Free_Gem_Amount[4] = {10, 30, 50, 100};
  Transform* meshTheme = nullptr;  // the theme plane (its scale follows the layout)
  int shownTheme = 0;              // texture index on the plane
  int countRetryLevel = 0;
  bool isSpecialLevel = false;
  bool isSpecialDone = false;
  int numBoosterPillar = 0;
  int numBoosterRollback = 0;
  std::vector<int> rowSticks;
  GameObject* lightNormal = nullptr;
  GameObject* lightRough = nullptr;
  bool isHardLevel = false;
  bool isMoveDone = true;
  float timeDelayLoadHardLevel = 1.8f;
  bool colorBlindSymbols = false;  // a symbol drawn over each hop; its own settings key
  // This board's win raised the profile's level (not a replay of a passed level).
  bool isNewRecord = false;
  // Developer keys (Space skips, S opens a special level): off for players.
  bool devKeys = false;

  // Creation and start.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level files.
  void ReadData();
  void LoadSelectLevel(int levelID, bool isSelect);
  // The board holds the most sticks it may have; RewardStick would refuse.
  bool IsStickLimitReached() const { return static_cast<int>(sticks.size()) >= config.maxStick; }

  // Board set-up.
  void InitLevel();
  void InitStick(int index);
  void SortSticks();
  void SortStickOptinal();
  void SortByRow(int start, int count, float zPos);
  // The layout's camera, then the board moved (and, when it must, shown
  // smaller) until every stick lies clear of the HUD and inside the screen.
  void FrameBoard();
  void InitHops();
  // Told when InitLevel has put a new board (a level or a replay) in place:
  // UI state that points at sticks starts again on it.
  std::function<void()> onBoardBuilt;
  Routine CoSortHops(float delay);
  void SortHops();
  void DeInitHops();
  void SetHeightMoveFirst(int hopCount);
  float GetTimeMove(float speed, Vec3 posStart, Vec3 posFinish) const;
  void ChangeTheme();
  void PreviewTheme(int themeID);
  void DelayDoFunction(float delay, std::function<void()> action);
  void ShowMessage(const std::string& msg);
  void LogEventFirebase(const std::string& eventName);

  // Moves.
  void StickHopMoveFirst();
  // Entry `colorID` of the colour table in use (clamped to the table).
  const Hop& ColorOf(int colorID) const;
  // One hop's flight to `land`; each step's callback runs as the step ends.
  struct HopFlight {
    bool lift = false;            // rise to the lifting height first
    std::function<void()> onUp;   // at the lifting height, before the sideways flight
    std::function<void()> onArrive;  // above the landing place
    std::function<void()> onLand;    // at rest after the bounce
  };
  void FlyHop(HopManager& h, Vec3 land, HopFlight flight);
  // Colours a fresh hop by colour number, plain or hidden (InitHops, DeInitHops).
  void PaintHop(HopManager& hop, int colorID, bool hidden);
  // A covered hop is uncovered: the stick's top shows its real colour.
  void RevealTop(StickManager& stick);
  // The lifted stick's hops may go to `indexTarget` (the rules core decides,
  // as it does for the solver).
  bool CanMoveTo(int indexTarget) const;
  Routine MoveStickAToStickB(int indexTarget);
  void MoveHop(int indexTarget);
  void FinishStickOnce(StickManager* target);
  void KillBoardTweens();
  void MoveHopWithFirst(int indexStart, int indexTarget);
  void ResetTapWithMove();
  bool CheckNoMove() const;
  RuleBoard RulesBoard() const;  // the board as the rules core sees it
  // A move, undo, shuffle or added stick has settled the board's new state.
  void BoardChanged();
  void TapToStart();

  // Undo and boosters.
  void UndoHop();
  Routine HopUndoAToB(HopUndo hopUndo);
  void ClearUndo();
  void RewardStick(bool fromBooster = true);
  void SkipLevel();

  // Level end and progression.
  bool CheckCompleted() const;
  // A solved normal level in no more moves than its shortest solution is marked in the profile.
  void NoteBestSolved();
  void EndGameLogic();
  Routine CoLoadHardLevel();
  void EndGameShow();
  void NewLevel();
  void Restart();
  int GetTimePlay() const;

 private:
  const Prefab* LoadHopPrefab() const;
  void SetLayoutCamera();
  void StopBoardRoutines();
  void FitBoardToSafeArea();
  Vec3 camBasePosition;  // the scene's camera, where every layout starts
  float camBaseSize = 0;
  Vec2 framedScreen;     // the screen size the board was framed for
  bool reframe = false;
  bool LoadLevelFile(int levelIndex, bool isSelect);  // false: another board stands in
  void ShowLevelRefused(int shownNumber);
  void ReportLevelStart();
  void ReportLevelDesign();  // the "level_design" property of the level file just read
  void ShowNoMoreMoves();
  void LandHop(int indexTarget);
  void Haptic() const;
  Routine CoDelay(float delay, std::function<void()> action);
  HopManager* SpawnHop();
  bool levelDesignRead_ = false;
};
