#pragma once
#include <string>
#include <vector>

#include "board/TypeHelp.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/pool.hpp"

class Database;
class GameManager;
class DiamondEffect;
class Text;

// The one screen controller of the game scene. Each group of handlers lives
// in its own source file (UIManager*.cpp), by screen.
class UIManager : public Component {
 public:
  static inline UIManager* instance = nullptr;
  static inline const std::string RATED = "rated";

  // --- controller state
  Database* database = nullptr;
  GameManager* manager = nullptr;
  DiamondEffect* diamondEffect = nullptr;
  bool isPlaying = false;
  bool isShowAds = false;
  bool isQuitToSetting = true;

  // --- screens and popups
  GameObject* uiStart = nullptr;
  GameObject* uiPlaying = nullptr;
  GameObject* uiSetting = nullptr;
  GameObject* popupShop = nullptr;
  GameObject* uiLevelPassed = nullptr;
  GameObject* levelPassedMask = nullptr;
  GameObject* popupReward = nullptr;
  GameObject* goDiamondTopup = nullptr;
  GameObject* popupAddItems = nullptr;
  GameObject* popupNoMoreMoves = nullptr;
  GameObject* goMask = nullptr;
  GameObject* maskItemShuffle = nullptr;
  GameObject* popupFreeGem = nullptr;
  GameObject* buttonFreeRewarded = nullptr;
  GameObject* popupListLevel = nullptr;
  GameObject* popupSpecialLevelPlay = nullptr;
  GameObject* popupSpecialLevelQuit = nullptr;
  GameObject* panelHardLevel = nullptr;

  // --- HUD
  Text* textLevel = nullptr;
  Text* textDiamond = nullptr;
  GameObject* uiTextTapToStart = nullptr;
  GameObject* uiTextGuide = nullptr;
  GameObject* guideHand1 = nullptr;
  GameObject* guideHand2 = nullptr;
  GameObject* btnFreeGem = nullptr;
  GameObject* goItemRollBack = nullptr;
  GameObject* goItemAddStick = nullptr;
  Text* textBtnRollBack = nullptr;
  Text* textBtnAddStick = nullptr;
  GameObject* iconAdBtnRollBack = nullptr;
  GameObject* iconAdBtnAddStick = nullptr;
  GameObject* goReplay = nullptr;
  GameObject* goItemShuffle = nullptr;
  GameObject* gobuttonSkip = nullptr;
  GameObject* levelProgress = nullptr;
  GameObject* goLevelEasyComplete = nullptr;
  GameObject* goLevelHardCurrent = nullptr;
  Transform* uiSoundOnOff = nullptr;
  Transform* uiHapticOnOff = nullptr;
  Transform* tfText = nullptr;
  Prefab prefabTextShow;
  GameObject* btnRemoveAds = nullptr;

  // --- booster popups and the lose flow
  TypeHelp typePopupAddItems = TypeHelp::none;
  bool isItemShuffleSelecting = false;

  // --- level passed and chests
  int levelPassedReward = 0;
  int rewardDiamond = 0;
  int rewardRollback = 0;
  int rewardAddStick = 0;
  bool isGetAllReward = false;
  bool canShowAds = true;

  // --- in-game reward
  int typeRewardIngame = 0;
  int amountReward = 0;
  bool freeRewarded_claimed = false;
  bool freeRewarded_showing = false;
  float showFreeRewarded = 0;
  float hideFreeRewarded = 0;
  std::string freeRewarded_Show = "ButtonRewardShow";
  std::string freeRewarded_Hide = "ButtonRewardHide";

  // --- cheat entry
  int countCheat = 0;
  std::string dateTime;

  // Creation and start.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Start screen, HUD and settings.
  void SetTextLevel(bool isSelectLevel, int selectlevel);
  void CheckTutorial();
  void ButtonGuide();
  void ButtonTapToStart();
  bool CanClickHop() const;
  bool IsMouseOverUI() const;
  void SetTextDiamond();
  void SetTextDiamondEffect(int gem);
  void SetTextAddDiamondEffect(int gem);
  void ShowText(const std::string& st, Vec3 pos, float timeDelay);
  Vec3 MessageAnchor() const;  // world position of tfText
  void SetupButtonRollBack();
  void SetupButtonAddStick();
  void ButtonRestart();
  void ButtonReplay();
  void ButtonHome();
  void RestartGame();
  void ButtonSetting();
  void ButtonContinue();
  void ButtonSoundOnOff();
  void ButtonMusicOnOff();
  void ButtonHapticOnOff();
  void SetUISoundOnOff();
  void SetUIMusicOnOff() {}
  void SetUIHapticOnOff();
  void OnClickShopInMain();
  void OnClickShopInSetting() {}
  void ButtonRemoveAds() {}
  void BackToStartScreen();

  // ===== Screens II (level passed and chests, boosters and lose flow, free gems, reward button, login days).
  // Owned by the screens-II work: add its members inside this block only.
  GameObject* goLevelPassedReward = nullptr;
  Text* textLevelPassedReward = nullptr;
  Text* textRewardProgress = nullptr;
  void CompletedLevel();
  void SetLevelChestProgress();
  void ButtonNextLevel();
  void ActionNextLevel();
  void NextLevel();

  // Boosters and the lose popup.
  void ButtonItemRollBack();
  void ButtonItemAddStick();
  void ShowPopupAddItems(TypeHelp type);
  void ButtonItemShuffleOne();
  void ButtonRewardSkipLevel();
  void OnClickRetry();
  // In-game reward timers (reset on each tap to start).
  void ResetRewardIngame();

  // ===== end of screens II

  // ===== Shop hooks (owned by the shop work: add its members inside this block only).
  // ===== end of shop

  // ===== Special levels, level list and cheat panel (owned by that work: add members inside this block only).
  class InputField* inputLevel = nullptr;  // go-to-level field of the list, shown by the cheat panel
  Text* textSpecialLevel = nullptr;      // the offer's "SPECIAL LEVEL k"
  int levelListCount = 10000;            // highest level number the go-to field takes
  float cheatTapGap = 1;                 // seconds (rounded) between taps that still count as quick
  int cheatTapCount = 10;                // quick taps that open the cheat panel
  void OnClickPlaySpecialLevel();
  void OnClickSkipSpecialLevel();
  void OnClickQuitSpecialLevel();
  // Shows the special-level offer (the level-passed flow calls it after levels 5, 10, ...).
  void ShowPopupSpecialLevelPlay();
  void ButtonListLevel();
  void GoToLevel();
  void OnClickCheat();
  // ===== end of special levels

  // The floating texts on screen now (the console's state).
  std::vector<std::string> FloatingTexts() const;

 private:
  void ApplyDiamondGain(int gem);
  void ShowStartScreen();
};
