/*
 * Follows the special level offered after level 5: playing it, skipping it, and quitting it from
 * the settings or list button. OfferWorld brings the game to the open offer and clears the events,
 * so a test sees just what its own presses cause. Tests that quit first accept the offer, then
 * press a button that asks before leaving. SpecialEvents and Clicked read the outcome from the
 * reported events, beside the screens and the level number.
 */
#include "levellist_fixture.hpp"

namespace {

// After level 5 the offer is up; levelSpecial has already moved on to 2.
struct OfferWorld {
  TestWorld w{SetupAt(5, 2)};
  OfferWorld() {
    w.WaitForBoard();
    w.GotoLevel(5);
    w.WaitForBoard();
    // Shown directly rather than by winning level 5, so no win events or reward screens get in the
    // way.
    w.ui().ShowPopupSpecialLevelPlay();
    w.Advance(0.3);
    w.ClearEvents();
  }
};

// Returns copies, so the result does not depend on the world's event list staying unchanged.
std::vector<nlohmann::ordered_json> SpecialEvents(TestWorld& w) {
  std::vector<nlohmann::ordered_json> out;
  for (auto& e : w.Events())
    if (e["name"] == "level_special") out.push_back(e);
  return out;
}

bool Clicked(TestWorld& w, const std::string& position) {
  // Tests for the key first, because not each event has a position.
  for (auto& e : w.Events())
    if (e["params"].contains("position") && e["params"]["position"] == position) return true;
  return false;
}

TEST(SpecialOffer, ShowsTheSpecialLevelNumber) {
  OfferWorld o;
  EXPECT_TRUE(o.w.IsActive("popupSpecialLevelPlay"));
  // The stored number is already 2, so the offer has to show the one before it.
  EXPECT_EQ(o.w.ui().textSpecialLevel->text, "SPECIAL LEVEL 1");
}

TEST(SpecialOffer, PlayLoadsTheSpecialLevel) {
  OfferWorld o;
  ASSERT_TRUE(o.w.Press("OnClickPlaySpecialLevel"));
  o.w.Frame();
  EXPECT_FALSE(o.w.IsActive("popupSpecialLevelPlay"));
  EXPECT_TRUE(o.w.gm().isSpecialLevel);
  // The special level borrows number 5, and stored progress does not move either; isSpecialLevel
  // is what tells it from normal level 5.
  EXPECT_EQ(o.w.gm().currentLevelID, 5);
  EXPECT_EQ(o.w.ui().textLevel->text, "LEVEL SPECIAL");
  EXPECT_EQ(Database::instance->database.level, 5);
  auto ev = SpecialEvents(o.w);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["params"]["action_name"], "start");
  EXPECT_EQ(ev[0]["params"]["turn_play"], "0");
  EXPECT_TRUE(Clicked(o.w, "special_play"));
}

TEST(SpecialOffer, SkipGoesOnToTheNextNormalLevel) {
  OfferWorld o;
  ASSERT_TRUE(o.w.Press("OnClickSkipSpecialLevel"));
  o.w.Frame();
  EXPECT_FALSE(o.w.IsActive("popupSpecialLevelPlay"));
  EXPECT_FALSE(o.w.gm().isSpecialLevel);
  // Declining does not repeat level 5: the next normal level is loaded at once.
  EXPECT_EQ(o.w.gm().currentLevelID, 6);
  auto ev = SpecialEvents(o.w);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["params"]["action_name"], "decline");
  EXPECT_TRUE(Clicked(o.w, "special_skip"));
}

struct QuitCase {
  const char* opener;    // the button pressed on the special level
  bool toSetting;        // isQuitToSetting after it
  const char* returnTo;  // screen shown after quitting
  const char* notShown;
};

class QuitSpecial : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitSpecial, ReturnsWhereTheQuitWasAskedWithTheNextNormalLevel) {
  const QuitCase c = GetParam();
  OfferWorld o;
  TestWorld& w = o.w;
  ASSERT_TRUE(w.Press("OnClickPlaySpecialLevel"));
  w.WaitForBoard();
  w.ui().ButtonTapToStart();
  w.Advance(3);
  // Accepting the offer has already reported a "start", which would spoil the count of one event
  // below.
  w.ClearEvents();
  ASSERT_TRUE(w.Press(c.opener));
  w.Advance(0.3);
  ASSERT_TRUE(w.IsActive("popupSpecialLevelQuit"));
  EXPECT_FALSE(w.IsActive("uiSetting"));
  EXPECT_FALSE(w.IsActive("popupListLevel"));
  // The opener's own screen stays closed for now; this flag remembers which one to show after the
  // quit.
  EXPECT_EQ(w.ui().isQuitToSetting, c.toSetting);

  ASSERT_TRUE(w.Press("OnClickQuitSpecialLevel"));
  w.Frame();
  EXPECT_FALSE(w.IsActive("popupSpecialLevelQuit"));
  EXPECT_TRUE(w.IsActive(c.returnTo));
  EXPECT_FALSE(w.IsActive(c.notShown));
  EXPECT_FALSE(w.gm().isSpecialLevel);
  EXPECT_EQ(w.gm().currentLevelID, 6);
  EXPECT_EQ(w.ui().textLevel->text, "LEVEL 6");
  auto ev = SpecialEvents(w);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["params"]["action_name"], "quit");
  const int seconds = std::stoi(ev[0]["params"]["duration"].get<std::string>());
  // Three seconds of play and 0.3 for the popup make 3.3, so 3 whole seconds are expected, with
  // one more allowed.
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 4);
  EXPECT_TRUE(Clicked(w, "special_quit"));
}

INSTANTIATE_TEST_SUITE_P(Openers, QuitSpecial,
                         ::testing::Values(QuitCase{"ButtonSetting", true, "uiSetting", "popupListLevel"},
                                           QuitCase{"ButtonListLevel", false, "popupListLevel", "uiSetting"}));

// Can share the name QuitSpecial with the parameterised suite, because gtest registers that one as
// Openers/QuitSpecial.
TEST(QuitSpecial, ReportsTheMovesMadeBeforeLeaving) {
  OfferWorld o;
  TestWorld& w = o.w;
  ASSERT_TRUE(w.Press("OnClickPlaySpecialLevel"));
  w.WaitForBoard();
  // Set by hand after the board is ready, so that loading the level cannot reset the counts.
  w.gm().turnPlay = 4;  // as if four moves were made
  w.gm().numBoosterPillar = 1;
  w.ClearEvents();
  ASSERT_TRUE(w.Press("ButtonSetting"));
  ASSERT_TRUE(w.Press("OnClickQuitSpecialLevel"));
  auto ev = SpecialEvents(w);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0]["params"]["turn_play"], "4");
  EXPECT_EQ(ev[0]["params"]["booster_pillar"], "1");
}

TEST(QuitSpecial, KeepPlayingStaysOnTheSpecialLevel) {
  OfferWorld o;
  TestWorld& w = o.w;
  ASSERT_TRUE(w.Press("OnClickPlaySpecialLevel"));
  w.WaitForBoard();
  ASSERT_TRUE(w.Press("ButtonSetting"));
  ASSERT_TRUE(w.Press("ButtonKeepPlaying"));
  EXPECT_FALSE(w.IsActive("popupSpecialLevelQuit"));
  // Opening the question must not itself leave the level; that waits for the quit button.
  EXPECT_TRUE(w.gm().isSpecialLevel);
}

}  // namespace
