#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/TypeHelp.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/pausable_timer.hpp"
#include "engine/pool.hpp"
#include "ui/RewardConfig.hpp"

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
  GameObject* goItemHint = nullptr;
  Text* textBtnHint = nullptr;
  GameObject* iconAdBtnHint = nullptr;
  GameObject* uiLostCause = nullptr;  // the non-blocking "no way to win from here" banner
  Text* textLevelPassedMoves = nullptr;  // "N moves · best M" on the level-passed screen
  GameObject* goReplay = nullptr;
  GameObject* goItemShuffle = nullptr;
  GameObject* goRewardStick = nullptr;  // HUD: an extra stick for an advert (ButtonRewardStick)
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
  int ratingShownAtLevel = -1;  // the levels passed when the rating prompt last came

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
  bool CanClickHop() const;  // no shown popup blocks the board (BoardBlocker)
  bool IsMouseOverUI() const;
  void SetTextDiamond();
  void SetTextDiamondEffect(int gem);
  void SetTextAddDiamondEffect(int gem);
  void ShowText(const std::string& st, Vec3 pos, float timeDelay);
  Vec3 MessageAnchor() const;  // world position of tfText
  void SetupButtonRollBack();
  void SetupButtonAddStick();
  void SetupButtonHint();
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
  // Symbols on the hops for colour-blind players (a device setting).
  static inline const std::string kColorBlindKey = "color_blind_symbols";
  Transform* uiColorBlindOnOff = nullptr;
  static bool ColorBlindSymbolsOn();
  void ApplyColorBlindSymbols();
  void ButtonColorBlindOnOff();
  void OnClickShopInMain();
  void OnClickShopInSetting();
  void ButtonRemoveAds() {}
  void BackToStartScreen();
  // Puts level `levelID` on the board behind the start screen (the list, the
  // go-to field, quitting a special level, Home).
  void PlayLevel(int levelID, bool isSelect);
  // A won board keeps its win: asked to replace it (restart, replay, the
  // level list, Home, quitting a special level), the win screen comes
  // instead, at once when it is still to come; true when it did.
  bool ShowWinInstead();

  RewardConfig rewardConfig;  // tuning of the rewards, set by the scene

  // Level passed and chests.
  GameObject* goLevelPassedReward = nullptr;
  Text* textLevelPassedReward = nullptr;
  class Image* fillRewardProgress = nullptr;
  Text* textRewardProgress = nullptr;
  class Animator* animChest = nullptr;
  Transform* tfChest = nullptr;
  GameObject* buttonGetAllReward = nullptr;
  GameObject* goRewardDiamond = nullptr;
  GameObject* goRewardAddStick = nullptr;
  GameObject* goRewardRollback = nullptr;
  Text* textRewardDiamond = nullptr;
  Text* textRewardAddStick = nullptr;
  Text* textRewardRollback = nullptr;
  bool isRewardClaimed = false;  // the open chest was claimed (a second tap pays nothing)
  void CompletedLevel();
  void SetLevelChestProgress();
  void ShowChestReward();
  void OnClickGetAllReward();
  void OnClickClaimReward();
  void ButtonNextLevel();
  void OnClickWatchAdsWinReward();
  void ActionNextLevel();
  void NextLevel();
  // The rating prompt is due: not rated yet, the saved level is a rate level,
  // and the prompt has not been shown at this level in this run.
  bool IsRatingDue() const;
  // Flies `gem` diamonds to the counter (credited as they land).
  void StartFlyDiamond(int gem, bool nextLevel);

  // Boosters and the lose popup.
  GameObject* popupAddItems_itemRollBack = nullptr;
  GameObject* popupAddItems_itemRollBack_buy = nullptr;
  GameObject* popupAddItems_itemAddStick = nullptr;
  GameObject* popupAddItems_itemAddStick_buy = nullptr;
  GameObject* popupAddItems_itemHint = nullptr;
  GameObject* popupAddItems_itemHint_buy = nullptr;
  void ButtonItemRollBack();
  void ButtonItemAddStick();
  // Hints and the lost-cause banner.
  void ButtonItemHint();
  void ShowLostCause(bool show);
  static std::string MovesLine(int moves, int best);
  void ButtonLostCauseUndo();
  void ButtonLostCauseAddStick();
  void ButtonLostCauseRetry();
  void ShowPopupAddItems(TypeHelp type);
  void OnClickBuyItem();
  void OnClickWatchFreeItem();
  void ButtonNoThankPopupItem();
  void ButtonItemShuffleOne();
  void ButtonRewardStick();
  void ButtonRewardSkipLevel();
  void OnWatchAdsAddExtraStick();
  bool RefuseStickOnFullBoard();  // true: refused with "Container Limited"
  void OnWatchAdsSkipLevel();
  void OnClickRetry();

  // Free diamonds.
  std::vector<class ItemFreeGem*> listItemFreeGem;
  void ButtonFreeGem();
  void ButtonWatchAdFreeGem();
  void SetupPopupFreeGem();

  // In-game reward button (timers reset on each tap to start).
  struct RewardIcon {
    std::function<void(class Renderer&, Rect, float)> draw;
    Vec2 size;  // the picture's own size
  };
  Animator* freeRewarded_Anim = nullptr;
  Text* freeRewarded_Text = nullptr;
  Image* freeRewarded_Item = nullptr;
  std::vector<RewardIcon> freeRewarded_ListIcon;  // by TypeReward value
  // The show and hide timers; both stand still while an advert covers the game.
  PausableTimer showFreeRewardedTimer;
  PausableTimer hideFreeRewardedTimer;
  // What holds them now: bits of RewardHold.
  enum RewardHold : unsigned { kHeldByPause = 1, kHeldByCover = 2 };
  unsigned rewardTimerHolds = 0;
  void HoldRewardTimers(RewardHold reason, bool held);
  void ResetRewardIngame();
  void ShowButtonRewardIngame();
  void HideButtonRewardIngame();
  void Hide_ButtonRewardIngame();
  void SetupRewardIngame();
  void ButtonRewardIngame();
  void StartShowRewardTimer();
  void StartHideRewardTimer();
  // An advert activity pauses the app: the reward timers hold until it goes.
  void OnApplicationPause(bool paused) override;
  // The advert's loading cover is up or gone: the player cannot see the
  // reward button under it, so its timers hold too.
  void OnAdCover(bool shown);
  Routine CoDelay(float delay, std::function<void()> action);

  // The shop's skin picker.
  GameObject* popupSkinPicker = nullptr;  // the hop skin picker, opened from the start screen
  GameObject* btnSkinPicker = nullptr;

  // Special levels, the level list and the cheat panel.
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

  // The board's safe area: HUD items the board is framed clear of (scene wiring) and the height of
  // the advert strip along the bottom, in canvas units.
  std::vector<GameObject*> boardClearOf;
  float bannerStripHeight = 0;
  // Screen rectangles the board must stay clear of: every listed item that is
  // shown, the items a level brings up by itself later (the timed reward
  // button, the skip button) and the advert strip, all at full size.
  std::vector<Rect> BoardBlockers() const;

  // The floating texts on screen now (the console's state).
  std::vector<std::string> FloatingTexts() const;

 private:
  void CloseOfferPaid(const struct BoosterOffer& o);
  // The extra stick for an advert at `placement`, refused on a full board
  // before any advert; `added` runs once the stick stands.
  void WatchAdForStick(const char* placement, std::function<void()> added);
  void ApplyDiamondGain(int gem);
  void ReplayLevel();
  void ShowStartScreen();
};
