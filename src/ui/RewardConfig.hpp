#pragma once

// Tuning values of the level-passed screen, the chests, the booster offers
// and the reward button; set by the game scene builder.
struct RewardConfig {
  // Level passed: the advert offer is 10 x [winRewardMin, winRewardMax].
  int winRewardMin = 3;
  int winRewardMax = 5;
  int nextLevelDiamonds = 10;
  float nextLevelDelay = 1.5f;  // after the diamonds, when no flying effect is in the scene
  float chestFillDelay = 1.8f;
  float chestFillTime = 0.3f;
  float chestPopupDelay = 2.6f;
  float chestBadgeScale = 0.6f;

  // One chest size: diamonds are 10 x [gemMin, gemMax]; the next chest needs nextNeeds levels.
  struct Chest {
    int needs;
    int gemMin;
    int gemMax;
    int nextNeeds;
  };
  Chest chestSmall{4, 1, 3, 8};
  Chest chestBig{8, 2, 5, 4};
  int boosterMin = 1;
  int boosterMax = 2;

  // Chest popup motion.
  float rewardItemTime = 0.5f;
  float rewardDelayDiamond = 0.5f;
  float rewardDelayAddStick = 0.9f;
  float rewardDelayRollback = 0.7f;
  float badgeShrinkTime = 0.5f;
  float iconFlyTime = 0.7f;
  float iconShrinkDelay = 0.5f;
  float iconShrinkTime = 0.2f;
  float slotShrinkTime = 0.2f;
  float claimDiamondDelay = 1.f;

  // Booster packs.
  int rollBackBought = 7;
  int addStickBought = 3;
  int rollBackWatched = 5;
  int addStickWatched = 1;
  int hintBought = 5;
  int hintWatched = 3;
  float messageDelay = 0.8f;

  // In-game reward button.
  float rewardButtonHideTime = 2.f;  // exit animation before the button goes
  float rewardTextDelay = 1.5f;
  int rewardGemMin = 2;  // x10
  int rewardGemMax = 4;
  int rewardRollBackMin = 5;
  int rewardRollBackMax = 7;
  int rewardAddStickMin = 1;
  int rewardAddStickMax = 3;
};
