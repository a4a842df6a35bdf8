/*
 * Tests the shop with its skin and theme tabs: which items are locked or in use, buying,
 * selecting, trying on a theme, going back and turning pages. Most tests open the shop through the
 * settings, press a cell to view it and then a button to act on it, and compare three places: the
 * profile, the markers on the cells and the board behind. Tests that need diamonds or owned items
 * write them into the profile first, and ownership has to be set before the shop opens for its
 * cells to show it.
 */
#include <algorithm>

#include "engine/input.hpp"
#include "shop/ShopPager.hpp"
#include "shop/SkinShopController.hpp"
#include "shop/ThemeShopController.hpp"
#include "shop_fixture.hpp"

namespace {
bool HasEvent(TestWorld& w, const std::string& name, const std::string& param, const std::string& value) {
  // An event of the right name without the parameter is passed over, so several events may share a
  // name and one full match is enough.
  for (auto& e : w.Events())
    if (e["name"] == name && e["params"].contains(param) && e["params"][param] == value) return true;
  return false;
}
}  // namespace

TEST_F(ShopTest, NewProfileShowsTheFreeItemsUnlockedAndInUse) {
  OpenShop();
  PopupShop& shop = Shop();
  ASSERT_EQ(shop.listSkinShop.size(), 27u);
  ASSERT_EQ(shop.listThemeShop.size(), 27u);
  for (int i = 0; i < 27; ++i) {
    SCOPED_TRACE(i);
    // Skin cells are on the open tab, so their real visibility can be checked. The theme tab is
    // not open yet, so its cells are read by their own flag. A new profile owns skin 0 and themes
    // 0 and 1, but only item 0 of each is in use.
    EXPECT_EQ(ActiveObj(shop.listSkinShop[i]->goLock), i != 0);
    EXPECT_EQ(ActiveObj(shop.listSkinShop[i]->goSelected), i == 0);
    EXPECT_EQ(shop.listThemeShop[i]->goLock->activeSelf(), i >= 2);
    EXPECT_EQ(shop.listThemeShop[i]->goSelected->activeSelf(), i == 0);
  }
  // Skin 0 is viewed: it is in use, so there is nothing to buy or select.
  EXPECT_TRUE(Active("goSelected"));
  EXPECT_FALSE(Active("buttonUnlock"));
  EXPECT_FALSE(Active("buttonSelect"));
  EXPECT_TRUE(HasEvent(w, "screen_view", "screen_name", "popupShop"));
}

TEST_F(ShopTest, ViewingAnOwnedItemAfterALockedOneHidesUnlock) {
  OpenShop();
  Press("OnClickSkin4");
  EXPECT_TRUE(Active("buttonUnlock"));
  EXPECT_TRUE(Shop().listSkinShop[4]->goSelectingLocked->activeSelf());
  Press("OnClickSkin0");
  EXPECT_FALSE(Active("buttonUnlock"));
  EXPECT_TRUE(Active("goSelected"));
  EXPECT_FALSE(Shop().listSkinShop[4]->goSelectingUnlocked->activeSelf());
}

// Both tabs share one price; exactly that much buys and puts the item in use at once.
struct BuyCase {
  bool theme;
  // Must be an item a new profile has locked, otherwise there is no unlock button to press; for
  // themes that means 2 or higher.
  int id;
};
class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, ExactlyTheCostBuysAndLeavesNothing) {
  const BuyCase c = GetParam();
  OpenShop();
  Profile().diamond = Shop().costSkin;
  // Drops the events sent while the shop opened, so the ones found at the end come from this
  // purchase.
  w.ClearEvents();
  // The shop opens on the skins, so the theme tab has to be brought up before one of its cells can
  // be pressed.
  if (c.theme) Press("OnClickTheme");
  Press(std::string(c.theme ? "OnClickTheme" : "OnClickSkin") + std::to_string(c.id));
  Press("buttonUnlock");
  EXPECT_EQ(Profile().diamond, 0);
  EXPECT_FALSE(Active("buttonUnlock"));
  EXPECT_TRUE(Active("goSelected"));
  if (c.theme) {
    EXPECT_TRUE(Profile().themeUnlocked[c.id]);
    EXPECT_EQ(Profile().curTheme, c.id);
    EXPECT_EQ(w.gm().shownTheme, c.id);
    EXPECT_FALSE(Shop().listThemeShop[c.id]->goLock->activeSelf());
    EXPECT_TRUE(Shop().listThemeShop[c.id]->goSelected->activeSelf());
    EXPECT_FALSE(Shop().listThemeShop[0]->goSelected->activeSelf());
  } else {
    EXPECT_TRUE(Profile().hopSkins[c.id]);
    EXPECT_EQ(Profile().curHop, c.id);
    for (auto* h : Hops()) EXPECT_EQ(h->skin, c.id);  // the board is re-skinned at once
    EXPECT_FALSE(Shop().listSkinShop[c.id]->goLock->activeSelf());
    EXPECT_FALSE(Shop().listSkinShop[0]->goSelected->activeSelf());
  }
  // The purchase is stored at once.
  Database::instance->ReadData();
  EXPECT_EQ(Profile().diamond, 0);
  EXPECT_EQ(c.theme ? Profile().curTheme : Profile().curHop, c.id);
  const std::string type = c.theme ? "theme" : "skin";
  EXPECT_TRUE(HasEvent(w, "unlock_item", "item_type", type));
  EXPECT_TRUE(HasEvent(w, "gem", "position", c.theme ? "shop_buy_theme" : "shop_buy_skin"));
}

INSTANTIATE_TEST_SUITE_P(Tabs, ShopBuyTest, ::testing::Values(BuyCase{false, 5}, BuyCase{true, 7}));

TEST_F(ShopTest, TooFewDiamondsTakesNothingAndOffersFreeDiamonds) {
  OpenShop();
  // One diamond short is the closest refused amount; together with the test that pays exactly the
  // cost it pins the limit from both sides.
  Profile().diamond = Shop().costSkin - 1;
  Press("OnClickSkin3");
  Press("buttonUnlock");
  EXPECT_EQ(Profile().diamond, Shop().costSkin - 1);
  EXPECT_FALSE(Profile().hopSkins[3]);
  EXPECT_EQ(Profile().curHop, 0);
  auto texts = w.ui().FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough diamonds"), texts.end());
  EXPECT_TRUE(Active("popupFreeGem"));
  EXPECT_TRUE(Active("buttonUnlock"));
}

TEST_F(ShopTest, SelectingAnOwnedSkinReskinsTheBoardWithoutSaving) {
  // Owned but not in use, so viewing it offers the select button instead of the unlock button.
  Profile().hopSkins[8] = true;
  OpenShop();
  Press("OnClickSkin8");
  EXPECT_TRUE(Active("buttonSelect"));
  Press("buttonSelect");
  EXPECT_EQ(Profile().curHop, 8);
  EXPECT_TRUE(Active("goSelected"));
  EXPECT_TRUE(Shop().listSkinShop[8]->goSelected->activeSelf());
  EXPECT_FALSE(Shop().listSkinShop[0]->goSelected->activeSelf());
  for (auto* h : Hops()) EXPECT_EQ(h->skin, 8);
}

// The first tap on a locked theme puts a badge on its cell, and a second tap on the badged cell
// closes the shop and shows the theme on the board. The profile keeps theme 0 throughout, which is
// what the final step back returns to.
TEST_F(ShopTest, LockedThemePreviewTakesTwoTapsAndBackRestoresTheThemeInUse) {
  OpenShop();
  Press("OnClickTheme");
  Press("OnClickTheme5");
  auto* cell = Shop().listThemeShop[5];
  EXPECT_TRUE(cell->iconPreview->activeSelf());
  EXPECT_EQ(w.gm().shownTheme, 0);
  EXPECT_TRUE(Active("popupShop"));

  // A tap on another locked theme in between starts over.
  Press("OnClickTheme6");
  // The badge has moved to theme 6, so the next tap on 5 counts as a first tap again and the board
  // stays on theme 0.
  EXPECT_FALSE(cell->iconPreview->activeSelf());
  Press("OnClickTheme5");
  EXPECT_EQ(w.gm().shownTheme, 0);

  // Viewing an owned theme in between keeps the badge: the next tap previews.
  Press("OnClickTheme1");
  EXPECT_TRUE(cell->iconPreview->activeSelf());

  Press("OnClickTheme5");
  EXPECT_EQ(w.gm().shownTheme, 5);
  EXPECT_EQ(Profile().curTheme, 0);
  EXPECT_FALSE(Active("popupShop"));
  EXPECT_TRUE(Active("panelBackShop"));

  // Two different ways back: this one ends the look at the board and reopens the shop, while
  // OnClickBack leaves the shop and drops the theme being tried.
  Press("btnBackShop");
  EXPECT_TRUE(Active("popupShop"));
  EXPECT_EQ(w.gm().shownTheme, 5);  // still trying it on
  Press("OnClickBack");
  EXPECT_EQ(w.gm().shownTheme, 0);
  EXPECT_FALSE(Active("popupShop"));
  EXPECT_TRUE(Active("uiStart"));
}

TEST_F(ShopTest, BackReturnsToThePlayingScreenDuringPlay) {
  // Play has to be running before the shop opens, because the shop returns to the screen the
  // player came from.
  w.ui().ButtonTapToStart();
  OpenShop();
  EXPECT_FALSE(Active("uiPlaying"));
  Press("OnClickBack");
  EXPECT_TRUE(Active("uiPlaying"));
  EXPECT_FALSE(Active("uiStart"));
}

TEST_F(ShopTest, ReskinOnAHiddenLevelKeepsHiddenHopsHidden) {
  w.GotoLevel(135);
  w.WaitForBoard();
  ASSERT_TRUE(w.gm().currentLevel.IsHidden());
  std::vector<bool> hidden;
  for (auto* h : Hops()) hidden.push_back(h->isHidden);
  // Without at least one hidden hop the comparison at the end would prove nothing about hiding.
  ASSERT_NE(std::count(hidden.begin(), hidden.end(), true), 0);
  Profile().diamond = 1000;
  OpenShop();
  Press("OnClickSkin2");
  Press("buttonUnlock");
  // Hops are collected again after the purchase. They are listed stick by stick in a fixed order,
  // so index i means the same place on the board in both lists.
  auto hops = Hops();
  ASSERT_EQ(hops.size(), hidden.size());
  for (size_t i = 0; i < hops.size(); ++i) {
    EXPECT_EQ(hops[i]->isHidden, hidden[i]) << "hop " << i;
    EXPECT_EQ(hops[i]->skin, 2);
  }
}

TEST_F(ShopTest, DragAndWheelTurnPagesWithoutTappingCells) {
  OpenShop();
  ShopPager& pager = *Shop().pagerSkin;
  // Nine cells make a page, so skin 12 is on page 1 and the 27 skins fill pages 0 to 2.
  EXPECT_FALSE(w.Press("OnClickSkin12"));  // on the next page, out of view
  const Vec2 c = CenterOf("OnClickSkin4");
  // A drag of 420 to the left is long enough to turn the page, while the 60 used further down is
  // not.
  Drag(c, {c.x - 420, c.y});
  w.Advance(0.5);
  EXPECT_EQ(pager.currentPage, 1);
  EXPECT_EQ(Shop().currentSkinID, 0);  // the drag started on a cell but viewed nothing
  EXPECT_TRUE(w.Press("OnClickSkin12"));

  // A short drag springs back.
  Drag(c, {c.x - 60, c.y});
  w.Advance(0.5);
  EXPECT_EQ(pager.currentPage, 1);
  // The offset is measured in pages, so 1 means page 1 is fully back in place and not merely the
  // current one.
  EXPECT_FLOAT_EQ(pager.Offset(), 1.f);

  // The pointer is first moved over the pager. A wheel step of -1 goes one page on and +1 one page
  // back.
  Pointer(InputEvent::Kind::PointerMove, c);
  Pointer(InputEvent::Kind::Wheel, c, -1);
  EXPECT_EQ(pager.currentPage, 2);
  w.Advance(0.5);
  Pointer(InputEvent::Kind::Wheel, c, -1);  // no page past the last
  EXPECT_EQ(pager.currentPage, 2);
  w.Advance(0.5);
  Pointer(InputEvent::Kind::Wheel, c, 1);
  EXPECT_EQ(pager.currentPage, 1);
  // Dragging past the first page stays on it.
  Press("goScrollSkinDot0");
  // From page 0 a pull to the right would lead to page -1; even at 500, longer than the drag that
  // turned a page above, it has to stay on 0.
  Drag(c, {c.x + 500, c.y});
  w.Advance(0.5);
  EXPECT_EQ(pager.currentPage, 0);
}

TEST_F(ShopTest, ShopFollowsSkinsUnlockedInThePicker) {
  // The shop is opened once while skin 6 is still locked, so the second opening has to refresh
  // cells that have already been shown as locked.
  OpenShop();
  Press("OnClickBack");
  Profile().hopSkins[6] = true;
  OpenShop();
  EXPECT_FALSE(Shop().listSkinShop[6]->goLock->activeSelf());
}
