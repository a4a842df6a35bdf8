/*
 * Presses the buttons of the booster offer and of the no-more-moves popup in a running world, then
 * compares the profile, the active objects and the logged events. Each test starts from a profile
 * at level 6 and taps to start, then sets the counts, diamonds or advert supply its case needs.
 * Logged events pile up, so a test either clears them before a press or compares with a count
 * taken earlier. Loops over boosters close what they opened, so that the next pass starts with no
 * popup left over.
 */
#include <algorithm>

#include "screens2_fixture.hpp"
#include "ui/BoosterOffer.hpp"

namespace {
// One row per booster. The expected packs are written out as numbers instead of being read from
// the reward configuration, so a changed pack size shows up as a failure.
struct Offer {
  TypeHelp type;
  const char* button;
  // Pointer to the booster's counter in the profile. In profile().*o.count the o.count part binds
  // first, so the expression reads and writes that counter directly.
  int GameData::*count;
  int bought;
  int watched;
  const char* shown;
  // The view of a different booster, which must stay inactive while this offer is open.
  const char* hidden;
};
const Offer kOffers[] = {
    {TypeHelp::roll_back, "ButtonItemRollBack", &GameData::itemRollBack, 7, 5, "popupAddItems_itemRollBack",
     "popupAddItems_itemAddStick"},
    {TypeHelp::add_stick, "ButtonItemAddStick", &GameData::itemAddStick, 3, 1, "popupAddItems_itemAddStick",
     "popupAddItems_itemRollBack"},
    {TypeHelp::hint, "ButtonItemHint", &GameData::itemHint, 5, 3, "popupAddItems_itemHint", "popupAddItems_itemAddStick"},
};
}  // namespace

TEST_F(Screens2Test, EmptyOrNegativeBoosterCountOpensOnlyItsOffer) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  for (const Offer& o : kOffers)
    for (int count : {0, -1}) {
      // A count of -1 must behave like 0: the button opens the offer and leaves the count as it
      // was, neither using a booster nor correcting the number.
      profile().*o.count = count;
      world->ClearEvents();
      ASSERT_TRUE(world->Press(o.button)) << o.button;
      EXPECT_TRUE(world->IsActive("popupAddItems"));
      EXPECT_TRUE(world->IsActive(o.shown));
      EXPECT_FALSE(world->IsActive(o.hidden));
      EXPECT_TRUE(world->IsActive("goDiamondTopup"));
      EXPECT_EQ(ui().typePopupAddItems, o.type);
      EXPECT_EQ(profile().*o.count, count) << "nothing used";
      EXPECT_EQ(Clicks().size(), 1u);
      ASSERT_TRUE(world->Press("ButtonNoThankPopupItem"));
      EXPECT_FALSE(world->IsActive("popupAddItems"));
      EXPECT_FALSE(world->IsActive("goDiamondTopup"));
    }
}

TEST_F(Screens2Test, BuyingCostsExactlyOneHundredFiftyAndReportsTheClickEvenWhenItFails) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  for (const Offer& o : kOffers)
    for (int diamonds : {150, 149}) {
      profile().*o.count = 0;
      profile().diamond = diamonds;
      // Opens the offer directly, so the only click in the log after the clearing below is the one
      // on the buy button.
      ui().ShowPopupAddItems(o.type);
      world->ClearEvents();
      ASSERT_TRUE(world->Press("OnClickBuyItem"));
      world->Frame();
      // 150 is the exact price and leaves 0 diamonds; 149 is one short, so it stays 149 and no
      // boosters are added.
      const bool paid = diamonds >= 150;
      EXPECT_EQ(profile().diamond, paid ? 0 : diamonds);
      EXPECT_EQ(profile().*o.count, paid ? o.bought : 0);
      // A refused purchase keeps the offer open and brings up the free gem popup as well, which is
      // why two popups are closed at the end of that pass.
      EXPECT_EQ(world->IsActive("popupAddItems"), !paid);
      EXPECT_EQ(world->IsActive("popupFreeGem"), !paid);
      EXPECT_EQ(Clicks(), std::vector<std::string>{"moreitem_buy"});
      // The click is logged either way, but the booster and gem events record a real exchange and
      // must be missing when nothing was paid.
      EXPECT_EQ(EventsNamed("booster").size(), paid ? 1u : 0u);
      EXPECT_EQ(EventsNamed("gem").size(), paid ? 1u : 0u);
      if (!paid) {
        auto texts = ui().FloatingTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough diamonds"), texts.end());
        world->Press("popupFreeGemClose");
        world->Press("ButtonNoThankPopupItem");
      }
    }
}

TEST_F(Screens2Test, WatchingForABoosterGivesItsAdvertPackAndNoAdvertGivesNothing) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  for (const Offer& o : kOffers) {
    profile().*o.count = 0;
    ui().ShowPopupAddItems(o.type);
    // With no advert to show, the button still accepts the press and logs the click, but the count
    // stays 0 and the offer stays open for another try.
    SetRewarded(false);
    world->ClearEvents();
    ASSERT_TRUE(world->Press("OnClickWatchFreeItem"));
    world->Advance(2);
    EXPECT_EQ(profile().*o.count, 0);
    EXPECT_TRUE(world->IsActive("popupAddItems"));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"moreitem_watchads"});

    SetRewarded(true);
    world->Advance(0.5);
    ASSERT_TRUE(world->Press("OnClickWatchFreeItem"));
    ASSERT_TRUE(WatchAdvert());
    EXPECT_EQ(profile().*o.count, o.watched);
    EXPECT_FALSE(world->IsActive("popupAddItems"));
    // The log was last cleared before the failed try, so a total of one also proves that the
    // failed try logged no booster event.
    EXPECT_EQ(EventsNamed("booster").size(), 1u);
  }
}

TEST_F(Screens2Test, NoMoreMovesPopupStaysUntilAnOptionSucceeds) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  // Shown directly rather than by playing into a dead end; the board itself may still have moves.
  ui().popupNoMoreMoves->SetActive(true);
  SetRewarded(false);
  for (const char* option : {"OnWatchAdsAddExtraStick", "OnWatchAdsSkipLevel"}) {
    ASSERT_TRUE(world->Press(option));
    world->Advance(2);
    EXPECT_TRUE(world->IsActive("popupNoMoreMoves")) << option;
  }
  // Neither failed option may report an outcome, since the player has not left the popup yet.
  EXPECT_TRUE(EventsNamed("lose_popup").empty());

  SetRewarded(true);
  world->Advance(0.5);
  const size_t sticks = gm().sticks.size();
  ASSERT_TRUE(world->Press("OnWatchAdsAddExtraStick"));
  ASSERT_TRUE(WatchAdvert());
  EXPECT_FALSE(world->IsActive("popupNoMoreMoves"));
  EXPECT_EQ(gm().sticks.size(), sticks + 1);
  auto lose = EventsNamed("lose_popup");
  ASSERT_EQ(lose.size(), 1u);
  EXPECT_EQ(lose[0]["params"]["action_name"], "add_stick");
  // The profile stands at 6 finished levels, so the level being played is 7, and it is sent as a
  // string.
  EXPECT_EQ(lose[0]["params"]["level"], "7");
  EXPECT_FALSE(lose[0]["params"].contains("time_show"));
  EXPECT_EQ(EventsNamed("show_reward_ad_add_stick_lose").size(), 1u);

  // A full board refuses the stick before any advert is asked for: the popup
  // stays for the other options.
  ui().popupNoMoreMoves->SetActive(true);
  while (static_cast<int>(gm().sticks.size()) < gm().config.maxStick) gm().RewardStick(false);
  world->Advance(1.5);
  // Earlier adverts in this test have already logged ad_status events, so the check is that this
  // count does not grow, not that it is zero.
  const size_t rewardedShown = EventsNamed("ad_status").size();
  ASSERT_TRUE(world->Press("OnWatchAdsAddExtraStick"));
  const auto texts = ui().FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Container Limited"), texts.end());
  EXPECT_FALSE(WatchAdvert()) << "no advert for a stick the board cannot take";
  EXPECT_EQ(EventsNamed("ad_status").size(), rewardedShown);
  EXPECT_TRUE(world->IsActive("popupNoMoreMoves"));

  // Retry always goes on, advert or not.
  ASSERT_TRUE(world->Press("OnClickRetry"));
  world->Advance(1.5);
  EXPECT_FALSE(world->IsActive("popupNoMoreMoves"));
  EXPECT_TRUE(world->IsActive("uiStart"));
  EXPECT_EQ(gm().countRetryLevel, 1);
  lose = EventsNamed("lose_popup");
  // The add_stick report from earlier is still in the log, so the retry is looked up as the newest
  // entry.
  EXPECT_EQ(lose.back()["params"]["action_name"], "retry");
}

namespace {
// Both advert-stick buttons: the HUD's and the no-more-moves popup's.
struct FullBoardCase {
  const char* button;
  bool onLosePopup;  // the popup is shown first so its button can be pressed
};
// Adds a parameter to the common fixture, so that one test body runs for both buttons.
class FullBoardStick : public Screens2Test, public ::testing::WithParamInterface<FullBoardCase> {};
}  // namespace

TEST_P(FullBoardStick, IsRefusedBeforeAnyAdvert) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  while (!gm().IsStickLimitReached()) gm().RewardStick(false);
  if (GetParam().onLosePopup) ui().popupNoMoreMoves->SetActive(true);
  world->Advance(1.5);
  const size_t sticks = gm().sticks.size();
  const size_t adStatus = EventsNamed("ad_status").size();
  // The press itself succeeds, because the button stays active on a full board; the refusal shows
  // only as the floating text.
  ASSERT_TRUE(world->Press(GetParam().button));
  const auto texts = ui().FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Container Limited"), texts.end());
  EXPECT_FALSE(WatchAdvert()) << "no advert for a stick the board cannot take";
  EXPECT_EQ(EventsNamed("ad_status").size(), adStatus);
  EXPECT_EQ(gm().sticks.size(), sticks);
  EXPECT_TRUE(EventsNamed("show_reward_ad_add_stick_lose").empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FullBoardStick,
                         ::testing::Values(FullBoardCase{"ButtonRewardStick", false},
                                           FullBoardCase{"OnWatchAdsAddExtraStick", true}));

// The popup shows, for each booster it sells, the packs its buy and watch paths pay.
TEST_F(Screens2Test, EachOfferShowsThePacksItPays) {
  Start(ProfileAt(6));
  ui().ButtonTapToStart();
  const RewardConfig& c = ui().rewardConfig;
  for (const BoosterOffer& o : BoosterOffers()) {
    SCOPED_TRACE(o.view);
    ui().ShowPopupAddItems(o.type);
    // Goes through all offers again for each opened one, so a view left active from the previous
    // offer is caught too.
    for (const BoosterOffer& other : BoosterOffers()) {
      EXPECT_EQ((ui().*other.offerView)->activeInHierarchy(), other.type == o.type) << other.view;
      EXPECT_EQ((ui().*other.buyView)->activeInHierarchy(), other.type == o.type) << other.view;
    }
    GameObject* watch = (ui().*o.offerView)->FindChild("OnClickWatchFreeItem");
    ASSERT_NE(watch, nullptr);
    // The labels are compared with the configuration the popup uses, so they follow a changed
    // pack: a pack of 5 must read "FREE  x5", with two spaces.
    EXPECT_EQ(watch->GetComponentInChildren<Text>()->text, "FREE  x" + std::to_string(c.*o.watched));
    GameObject* buy = ui().*o.buyView;
    EXPECT_EQ(buy->FindChild(std::string(o.view) + "Amount")->GetComponent<Text>()->text, "x" + std::to_string(c.*o.bought));
    EXPECT_EQ(buy->FindChild("cost")->GetComponent<Text>()->text, std::to_string(o.price));
    ASSERT_TRUE(world->Press("ButtonNoThankPopupItem"));
  }
}
