// Every popup the game has, opened and closed through the game's own
// controls: while it is up a stick tap lifts nothing; once it is gone the
// same tap lifts the ring.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/GameManager.hpp"
#include "board_fixture.hpp"
#include "profile/Database.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "services/RateGame.hpp"
#include "ui/UIManager.hpp"

namespace {
struct PopupCase {
  const char* popup;  // the popup's object name
  std::function<void(TestWorld&)> open;
  std::function<void(TestWorld&)> close;
  std::string profile = R"({"level":3})";
};

// Presses each button in turn; an advert a press brings up is closed at once.
void PressAll(TestWorld& w, std::vector<std::string> names) {
  for (const auto& n : names) {
    ASSERT_TRUE(w.Press(n)) << n;
    w.Advance(0.3);
    if (sdk::AdNetworks::Local().IsCardShowing()) {
      sdk::AdNetworks::Local().CloseCard();
      w.Advance(0.3);
    }
  }
}

// A stick that has rings to lift; -1 when the board has none.
int StickWithRings(GameManager& gm) {
  for (size_t i = 0; i < gm.sticks.size(); ++i)
    if (!gm.sticks[i]->hops.empty() && !gm.sticks[i]->isDone) return static_cast<int>(i);
  return -1;
}

// Taps a stick with rings; true when its top ring was lifted.
bool TapLifts(TestWorld& w) {
  GameManager& gm = w.gm();
  const int stick = StickWithRings(gm);
  if (stick < 0) return false;
  w.TapStick(stick);
  w.Frame();
  return gm.cacheIndexTap1 == stick;
}

// The last legal move leaves no move: the lose popup follows.
void LoseTheBoard(TestWorld& w) {
  PutLevel(w.gm(), {{kRed, kBlue1, kRed, kYellow}, {kBlue1, kRed, kYellow}, {kYellow, kBlue1, kRed, kBlue2},
                    {kRed, kYellow, kBlue1, kBlue2}},
           4);
  w.WaitForBoard();
  w.TapStick(0);
  w.Frame();
  w.TapStick(1);
  w.Advance(1.5);
}

void WinTheBoard(TestWorld& w) {
  w.ui().ButtonTapToStart();
  w.gm().SkipLevel();
  w.Advance(3);
}

void PlaySpecialLevel(TestWorld& w) {
  w.ui().ShowPopupSpecialLevelPlay();
  w.Advance(0.3);
  PressAll(w, {"OnClickPlaySpecialLevel"});
  w.WaitForBoard();
  w.ui().ButtonTapToStart();
  w.Advance(0.5);
  PressAll(w, {"ButtonListLevel"});  // asks first whether to leave the special level
}

const std::vector<PopupCase>& Cases() {
  static const std::vector<PopupCase> cases = {
      {"uiSetting", [](TestWorld& w) { PressAll(w, {"ButtonSetting"}); },
       [](TestWorld& w) { PressAll(w, {"ButtonContinue"}); }},
      {"popupShop", [](TestWorld& w) { PressAll(w, {"ButtonSetting", "OnClickShopInSetting"}); },
       [](TestWorld& w) {
         PressAll(w, {"OnClickBack"});
         if (w.IsActive("uiSetting")) PressAll(w, {"ButtonContinue"});
       }},
      {"popupListLevel", [](TestWorld& w) { PressAll(w, {"ButtonListLevel"}); },
       [](TestWorld& w) {
         // The tap may have landed on a level of the list, which plays it and closes the list.
         if (w.IsActive("popupListLevel")) PressAll(w, {"popupListLevelClose"});
         w.WaitForBoard();
       }},
      {"popupFreeGem",
       [](TestWorld& w) {
         Database::instance->database.itemHint = 0;
         Database::instance->database.diamond = 0;
         w.ui().SetupButtonHint();
         PressAll(w, {"ButtonItemHint", "OnClickBuyItem"});  // too few diamonds: the free ones are offered
       },
       [](TestWorld& w) { PressAll(w, {"popupFreeGemClose", "ButtonNoThankPopupItem"}); }},
      {"popupAddItems",
       [](TestWorld& w) {
         Database::instance->database.itemHint = 0;
         w.ui().SetupButtonHint();
         PressAll(w, {"ButtonItemHint"});
       },
       [](TestWorld& w) { PressAll(w, {"ButtonNoThankPopupItem"}); }},
      {"popupControls", [](TestWorld& w) { PressAll(w, {"ButtonSetting", "ButtonControls"}); },
       [](TestWorld& w) {
         PressAll(w, {"popupControlsClose"});
         if (w.IsActive("uiSetting")) PressAll(w, {"ButtonContinue"});
       }},
      {"CheatManager",
       [](TestWorld& w) {
         for (int i = 0; i < w.ui().cheatTapCount; ++i) ASSERT_TRUE(w.Press("OnClickCheat"));
         w.Advance(0.3);
       },
       [](TestWorld& w) { PressAll(w, {"CheatManagerClose"}); }},
      {"popupSkinPicker", [](TestWorld& w) { PressAll(w, {"btnSkinPicker"}); },
       [](TestWorld& w) { PressAll(w, {"popupSkinPickerClose"}); }},
      {"PopupRating",
       [](TestWorld& w) {
         RateGame::ShowRating();
         w.Advance(0.5);
       },
       [](TestWorld& w) { PressAll(w, {"ButtonCloseRating"}); }},
      {"popupNoMoreMoves", LoseTheBoard,
       [](TestWorld& w) {
         PressAll(w, {"OnClickRetry"});
         w.WaitForBoard();
       }},
      {"uiLevelPassed", WinTheBoard,
       [](TestWorld& w) {
         PressAll(w, {"ButtonNextLevel"});
         w.Advance(4);
         w.WaitForBoard();
       }},
      {"popupSpecialLevelPlay",
       [](TestWorld& w) {
         w.ui().ShowPopupSpecialLevelPlay();
         w.Advance(0.3);
       },
       [](TestWorld& w) {
         PressAll(w, {"OnClickSkipSpecialLevel"});
         w.WaitForBoard();
       },
       R"({"level":5,"levelSpecial":2})"},
      {"popupSpecialLevelQuit", PlaySpecialLevel, [](TestWorld& w) { PressAll(w, {"ButtonKeepPlaying"}); },
       R"({"level":5,"levelSpecial":2})"},
      {"popupProfileNotice", [](TestWorld& w) { w.Advance(0.5); },
       [](TestWorld& w) { PressAll(w, {"ButtonKeepPlaying"}); }, R"({"level": 4)"},
  };
  return cases;
}

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.popup; }

class PopupTapsTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupTapsTest, AShownPopupKeepsStickTapsOffTheBoard) {
  const PopupCase& c = GetParam();
  TestWorld::Setup setup;
  setup.profileJson = c.profile;
  TestWorld w(setup);
  w.WaitForBoard();
  c.open(w);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(w.IsActive(c.popup));
  ASSERT_GE(StickWithRings(w.gm()), 0);
  EXPECT_FALSE(TapLifts(w));
  c.close(w);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_FALSE(w.IsActive(c.popup));
  EXPECT_TRUE(TapLifts(w));
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupTapsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.popup); });
}  // namespace
