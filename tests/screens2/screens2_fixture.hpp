#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.hpp"
#include "board/GameManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

// The real game scene with adverts that load at once and short advert cards.
class Screens2Test : public ::testing::Test {
 protected:
  static constexpr float kCard = 0.2f;  // seconds of an advert card's countdown

  void Start(const std::string& profileJson = "") {
    TestWorld::Setup setup;
    setup.profileJson = profileJson;
    world = std::make_unique<TestWorld>(setup);
    auto& net = sdk::AdNetworks::Local();
    net.SetLoadDelay(0);
    net.SetCardSeconds(sdk::AdFormat::Rewarded, kCard);
    net.SetCardSeconds(sdk::AdFormat::Interstitial, kCard);
    net.SetPausesApp(false);
    AdManager::Instance();
    world->WaitForBoard();
    world->Advance(1);  // the advert SDK and the remote values come up
  }

  // A profile that has passed `level` levels.
  static std::string ProfileAt(int level, int diamond = 0) {
    return R"({"level":)" + std::to_string(level) + R"(,"diamond":)" + std::to_string(diamond) + "}";
  }

  GameData& profile() { return Database::instance->database; }
  UIManager& ui() { return world->ui(); }
  GameManager& gm() { return world->gm(); }
  sdk::LocalAdNetwork& net() { return sdk::AdNetworks::Local(); }

  void SetRewarded(bool ready) {
    net().SetMode(sdk::AdFormat::Rewarded, ready ? sdk::AdMode::Ready : sdk::AdMode::None);
  }

  // Runs a requested advert to its end as a player who watches it; false when no card came up.
  bool WatchAdvert() {
    for (int i = 0; i < 150 && !net().IsCardShowing(); ++i) world->Frame();
    if (!net().IsCardShowing()) return false;
    world->Advance(kCard + 0.1);
    net().CloseCard();
    world->Advance(0.3);
    return true;
  }

  // Starts play if needed and wins the level on the board at once (a level below 5, a hard or a special level).
  void WinLevel() {
    if (world->IsActive("uiStart")) ui().ButtonTapToStart();
    gm().SkipLevel();
    world->Frame();
  }

  // As WinLevel; a normal level from 5 on first goes through its hard level.
  void WinLevelFully() {
    if (gm().currentLevelID >= 5 && !gm().isHardLevel && !gm().isSpecialLevel) {
      if (world->IsActive("uiStart")) ui().ButtonTapToStart();
      gm().SkipLevel();
      world->Advance(2.5);
      world->WaitForBoard();
    }
    WinLevel();
  }

  // Puts level 5 on the board and takes the special level offered after it.
  void PlayTheSpecialLevelAfterFive() {
    world->GotoLevel(5);  // the board the offer comes after
    world->WaitForBoard();
    ui().ShowPopupSpecialLevelPlay();
    world->Advance(0.3);
    ASSERT_TRUE(world->Press("OnClickPlaySpecialLevel"));
    world->WaitForBoard();
    ASSERT_TRUE(gm().isSpecialLevel);
  }

  // Swaps the level's board for two sticks one move from the win and makes
  // that move; the win screen is due 1.5 s after the hop lands.
  void MakeTheWinningMove() {
    Level level(2, 4);
    level.data[0].stick = {1, 1, 1, 0};
    level.data[1].stick = {1, 0, 0, 0};
    gm().currentLevel = level;
    gm().rowSticks.clear();
    gm().StopAllCoroutines();
    gm().InitLevel();
    world->WaitForBoard();
    world->TapStick(1);
    world->Frame();
    world->TapStick(0);
  }

  // Presses Next and waits until the next level's start screen (or an offer) is up.
  void NextLevel() {
    ASSERT_TRUE(world->Press("ButtonNextLevel"));
    world->Advance(4);
  }

  std::vector<nlohmann::ordered_json> EventsNamed(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : world->Events())
      if (e["name"] == name) out.push_back(e);
    return out;
  }
  // Click positions reported, in order.
  std::vector<std::string> Clicks() const {
    std::vector<std::string> out;
    for (auto& e : EventsNamed("click_button")) out.push_back(e["params"]["position"].get<std::string>());
    return out;
  }
  bool Clicked(const std::string& position) const {
    for (auto& c : Clicks())
      if (c == position) return true;
    return false;
  }

  std::unique_ptr<TestWorld> world;
};
