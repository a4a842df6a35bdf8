/*
 * Tests the skin picker in the running game: paging, choosing an owned skin, and paying for a
 * random locked skin of the shown page. The tests write ownership and diamonds straight into the
 * profile, act through buttons or drags, then compare the profile with what the cells show. A
 * purchase is settled in the profile at once while the roulette plays on for some time, so those
 * tests check the profile first and then step frames until the picker accepts input again.
 */
#include <algorithm>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "sdk/DeviceServices.hpp"
#include "shop/SkinHop.hpp"
#include "shop_fixture.hpp"

namespace {
// Overwrites the whole ownership list: {4} leaves skin 4 locked and all others owned, whatever was
// set before. An empty list would unlock everything.
void UnlockAllBut(GameData& d, std::vector<int> locked) {
  for (size_t i = 0; i < d.hopSkins.size(); ++i)
    d.hopSkins[i] = std::find(locked.begin(), locked.end(), static_cast<int>(i)) == locked.end();
}
bool Toasted(const std::string& text) {
  for (auto& t : DeviceServices::ActiveToasts())
    if (t.text == text) return true;
  return false;
}
}  // namespace

TEST_F(ShopTest, PickerBlocksStickTapsWhileShown) {
  OpenPicker();
  EXPECT_FALSE(w.ui().CanClickHop());
  EXPECT_FALSE(Active("uiStart"));
  Press("popupSkinPickerClose");
  EXPECT_TRUE(w.ui().CanClickHop());
  EXPECT_TRUE(Active("uiStart"));
}

TEST_F(ShopTest, PickerPagesAndArrowsStayInRange) {
  OpenPicker();
  UISkinManager& p = Picker();
  EXPECT_FALSE(Active("NextLeft"));
  EXPECT_TRUE(Active("NextRight"));
  EXPECT_EQ(p.hopSkins[0]->Background(), "picker/selected");
  // Picture names count from 1 while skin indexes count from 0, so skin 0 shows skins/1 and skin 4
  // shows skins/5. A locked cell has no picture name.
  EXPECT_EQ(p.hopSkins[0]->HopPicture(), "skins/1");
  EXPECT_EQ(p.hopSkins[1]->Background(), "picker/lock");
  EXPECT_EQ(p.hopSkins[1]->HopPicture(), "");
  Press("NextRight");
  Press("NextRight");
  EXPECT_EQ(p.curType, 2);
  EXPECT_FALSE(Active("NextRight"));
  EXPECT_EQ(p.textTypeHop->text, p.nameTypeHop[2]);
  EXPECT_EQ(p.textDiamondUnlock->text, std::to_string(p.priceTypeHop[2]));
  EXPECT_EQ(p.imgDotPage[2]->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(p.imgDotPage[0]->color, p.colorPageUnSelect);
  // Called directly because the arrow is hidden on the last page and Press would fail on it; the
  // method itself must keep curType at 2.
  p.NextRight();
  EXPECT_EQ(p.curType, 2);
  // A swipe to the right goes back a page.
  const Vec2 c = CenterOf("SelectHop4");
  Drag(c, {c.x + 400, c.y});
  EXPECT_EQ(p.curType, 1);
}

TEST_F(ShopTest, PickerSelectsOnlyUnlockedSkins) {
  Profile().hopSkins[3] = true;
  OpenPicker();
  UISkinManager& p = Picker();
  Press("SelectHop5");  // locked
  EXPECT_EQ(Profile().curHop, 0);
  Press("SelectHop3");
  EXPECT_EQ(Profile().curHop, 3);
  EXPECT_EQ(p.hopSkins[3]->Background(), "picker/selected");
  EXPECT_EQ(p.hopSkins[0]->Background(), "picker/unselect");
  for (auto* h : Hops()) EXPECT_EQ(h->skin, 3);
}

TEST_F(ShopTest, OneLockedSkinRouletteLightsRestoresLightsHoldsAndUnlocks) {
  UnlockAllBut(Profile(), {4});
  OpenPicker();
  UISkinManager& p = Picker();
  // Exactly the price of page 0, so the sale must go through at equality and leave 0.
  Profile().diamond = p.priceTypeHop[0];
  Press("ButtonUnlockRandom");
  // Paid and stored before the show starts.
  EXPECT_EQ(Profile().diamond, 0);
  EXPECT_TRUE(Profile().hopSkins[4]);
  EXPECT_EQ(Profile().curHop, 4);
  EXPECT_FALSE(p.canAction->interactable);
  EXPECT_EQ(p.listRandom, std::vector<int>{4});
  // Lit through both passes (restore and relight fall in one step): one step,
  // then the winning step and the 1 s hold.
  const float lit = 2 * p.timeWait + 1.f;
  // The checks fall 0.06 s before and 0.04 s after the computed end, leaving a little room for the
  // frame that Press has already run.
  w.Advance(lit - 0.06f);
  EXPECT_EQ(p.hopSkins[4]->Background(), "picker/lock_random");
  EXPECT_FALSE(p.canAction->interactable);
  // Uses the world's Press, which returns false, because the fixture's Press would report the
  // refused click as a failure.
  EXPECT_FALSE(w.Press("SelectHop0"));
  w.Advance(0.1);
  EXPECT_EQ(p.hopSkins[4]->Background(), "picker/selected");
  EXPECT_EQ(p.hopSkins[4]->HopPicture(), "skins/5");
  EXPECT_TRUE(p.canAction->interactable);
}

TEST_F(ShopTest, RouletteRunsThroughEveryLockedSkinThenStopsOnTheWinner) {
  UnlockAllBut(Profile(), {10, 13, 17});
  OpenPicker();
  // Page 1 starts at skin 9, so the three locked skins all lie on it; the roulette draws from the
  // shown page and charges that page's price.
  Press("NextRight");
  UISkinManager& p = Picker();
  Profile().diamond = 1000;
  Press("ButtonUnlockRandom");
  ASSERT_EQ(p.listRandom, (std::vector<int>{10, 13, 17}));
  const int won = Profile().curHop;
  // The winner is random, so everything below is worked out from the skin that was actually won.
  ASSERT_TRUE(won == 10 || won == 13 || won == 17);
  EXPECT_EQ(Profile().diamond, 1000 - p.priceTypeHop[1]);
  // Sample which cell is lit each frame; collapse repeats.
  std::vector<int> order;
  // The cap of 200 frames ends the loop if the picker never becomes interactable again; the check
  // after the loop then fails.
  for (int f = 0; f < 200 && !p.canAction->interactable; ++f) {
    int litCell = -1, count = 0;
    for (int s : p.listRandom)
      if (p.hopSkins[s - 9]->Background() == "picker/lock_random") litCell = s, ++count;
    EXPECT_LE(count, 1);
    if (litCell >= 0 && (order.empty() || order.back() != litCell)) order.push_back(litCell);
    w.Frame();
  }
  // One full pass over the locked skins, then a second that stops at the winner. If 13 wins, the
  // order is 10, 13, 17, 10, 13.
  std::vector<int> expected = {10, 13, 17};
  for (int s : p.listRandom) {
    expected.push_back(s);
    if (s == won) break;
  }
  // The first pass ends on 17 and the second starts on 10: both are seen.
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(p.canAction->interactable);
  EXPECT_EQ(p.hopSkins[won - 9]->Background(), "picker/selected");
}

// Each case blocks the sale for a different reason: one diamond short of the price, or plenty of
// diamonds but nothing left to win on the page. Only the first shows the toast.
struct NoSaleCase {
  const char* name;
  int diamonds;  // relative to the page price
  bool pageFull;
  bool toast;
};
class PickerNoSaleTest : public ShopTest, public ::testing::WithParamInterface<NoSaleCase> {};

TEST_P(PickerNoSaleTest, TakesNoDiamonds) {
  const NoSaleCase c = GetParam();
  // Skin 20 is on page 2, so page 0, where the picker opens, has no locked skin although the
  // profile still has one.
  if (c.pageFull) UnlockAllBut(Profile(), {20});
  OpenPicker();
  UISkinManager& p = Picker();
  const int diamonds = p.priceTypeHop[0] + c.diamonds;
  Profile().diamond = diamonds;
  // A copy, not a reference, so the comparison below can notice a skin that was unlocked.
  const auto skins = Profile().hopSkins;
  Press("ButtonUnlockRandom");
  EXPECT_EQ(Profile().diamond, diamonds);
  EXPECT_EQ(Profile().hopSkins, skins);
  EXPECT_TRUE(p.canAction->interactable);
  EXPECT_EQ(Toasted("Not enough diamonds"), c.toast);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickerNoSaleTest,
                         ::testing::Values(NoSaleCase{"TooFew", -1, false, true}, NoSaleCase{"NoLockedSkin", 500, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
