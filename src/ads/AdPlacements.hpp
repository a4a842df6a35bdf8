#pragma once

// Placement names of every advert request. Rewarded names begin with "ra_",
// interstitial ones with "full_" (or are "list_level"). The shared `Constants`
// class can take these by deriving from AdPlacements.
struct AdPlacements {
  // Interstitial.
  static constexpr const char* FULL_NEXT_LEVEL = "full_next_level";
  static constexpr const char* FULL_RESTART = "full_restart";
  static constexpr const char* FULL_RESTART_LOSE = "full_restart_lose";
  static constexpr const char* FULL_LIST_LEVEL = "list_level";
  // Rewarded.
  static constexpr const char* RA_FREE_DIAMOND = "ra_free_diamond";
  static constexpr const char* RA_ADD_STICK = "ra_add_stick";
  static constexpr const char* RA_ADD_STICK_X3 = "ra_add_stick_x3";
  static constexpr const char* RA_ROLL_BACK = "ra_roll_back";
  static constexpr const char* RA_ROLL_BACK_X3 = "ra_roll_back_x3";
  static constexpr const char* RA_HINT_X3 = "ra_hint_x3";
  static constexpr const char* RA_SKIP_LEVEL = "ra_skip_level";
  static constexpr const char* RA_SKIP_LEVEL_LOSE = "ra_skip_level_lose";
  static constexpr const char* RA_ADD_STICK_LOSE = "ra_add_stick_lose";
  static constexpr const char* RA_FREE_GEM = "ra_free_gem";
  static constexpr const char* RA_FREE_GEM_X2 = "ra_free_gem_x2";
  static constexpr const char* RA_REWARD_INGAME = "ra_reward_ingame";
  static constexpr const char* RA_GET_ALL_CHEST = "ra_get_all_chest";
  static constexpr const char* RA_END_GAME = "ra_end_game";
  static constexpr const char* RA_REPLAY = "ra_replay";
  // App-open advert of the splash screen.
  static constexpr const char* OPEN_ADS = "Open_Ads";
};
