#include <gtest/gtest.h>

#include "analytics/Milestones.hpp"
#include "board/GameManager.hpp"
#include "board_fixture.hpp"
#include "profile/Database.hpp"

// The milestone reports of a win and of a level start, channel by channel,
// as they leave the game.
namespace {
using Sent = std::pair<std::string, std::string>;  // channel, name

std::string Token(const std::string& milestone) { return AttributionTokens::Find(milestone).value_or("?"); }

class ReportsTest : public ::testing::Test {
 protected:
  TestWorld world;
  GameManager& gm = world.gm();
  GameData& profile = Database::instance->database;
  void SetUp() override { world.Advance(6); }  // past the session count of the start

  // Milestone traffic only: level status, user properties and screen views
  // are checked elsewhere.
  std::vector<Sent> Milestones() {
    std::vector<Sent> out;
    for (const auto& e : world.Events()) {
      const std::string channel = e["channel"], name = e["name"];
      if (channel == "user_property" || channel == "screen_view" || name == "level_status" || name == "level_special") continue;
      out.emplace_back(channel, name);
    }
    return out;
  }

  // Wins the (hard) board of level `won` with the profile one below it.
  std::vector<Sent> WinMakingNext(int b) {
    const int won = b - 1;
    profile.level = won - 1;
    gm.currentLevelID = won;
    gm.isHardLevel = won >= 5;
    PutLevel(gm, {{kRed, kRed, kBlue1}, {kBlue1, kBlue1}, {kRed}}, 3);
    world.WaitForBoard();
    world.ClearEvents();
    PlaySolution(world);
    world.Advance(0.6);  // the last landing, before the win screen
    EXPECT_EQ(profile.GetLevelShow(), b);
    return Milestones();
  }
};

TEST_F(ReportsTest, WinMilestonesByNextLevelNumber) {
  struct Case {
    int b;
    int dayActive;
    std::vector<Sent> expected;
  };
  const std::vector<Case> cases = {
      {6, 1, {{"analytics", "fs_level_win_5"}, {"attribution", Token("fs_level_win_5")}}},
      {38, 0,
       {{"analytics", "fs_level_up_37_d0"}, {"attribution", Token("fs_level_up_37_d0")}, {"social", "fs_level_up_37_d0"}}},
      {38, 1, {}},
      {41, 1, {{"attribution", Token(AttributionTokens::LevelWin(40))}}},
      {151, 5, {{"analytics", "fs_level_win_150"}, {"attribution", Token("fs_level_win_150")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("b = " + std::to_string(c.b) + ", dayActive " + std::to_string(c.dayActive));
    Database::instance->dayActive = c.dayActive;
    profile.dayActive = c.dayActive;
    auto got = WinMakingNext(c.b);
    // Order across channels as the player's device sends them.
    std::vector<Sent> milestones;
    for (const auto& s : got)
      if (std::find(c.expected.begin(), c.expected.end(), s) != c.expected.end() || s.first == "attribution")
        milestones.push_back(s);
    EXPECT_EQ(milestones, c.expected);
  }
}

TEST_F(ReportsTest, FirstSessionPlayMilestonesOfLevelThirty) {
  ASSERT_TRUE(Database::instance->isFirstSession);
  profile.level = 29;
  world.ClearEvents();
  world.GotoLevel(30);
  world.Frame();
  const std::vector<Sent> expected = {
      {"analytics", "play_level_30"},
      {"attribution", Token("play_level_30")},
      {"social", "play_level_30"},
      {"analytics", "play_level_fist_session_30"},
      {"attribution", Token("play_level_fist_session_30")},
      {"social", "play_level_fist_session_30"},
  };
  EXPECT_EQ(Milestones(), expected);
}
}  // namespace
