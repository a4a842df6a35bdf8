/*
 * Runs the shop's skin and theme tabs: viewing, buying and putting into use. Start builds both
 * grids of cells, then opens on the items in use; a viewed cell becomes currentSkinID or
 * currentThemeID, and the unlock and select buttons act on that id for the tab held in typeItem.
 * What is owned and in use is read from the profile, so cells are refreshed from it after a
 * purchase or a selection. Without a profile no cells are built, and the handlers that need one
 * return early.
 */
#include "shop/PopupShop.hpp"

#include "shop/AdvertDiamonds.hpp"
#include "ui/ScreenHelpers.hpp"

#include "ads/AdManager.hpp"
#include "analytics/AppEventTracker.hpp"
#include "analytics/Tracker.hpp"
#include "board/GameManager.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "shop/ShopPager.hpp"
#include "shop/SkinShopController.hpp"
#include "shop/ThemeShopController.hpp"
#include "ui/UIManager.hpp"

namespace {
using ScreenHelpers::Show;
void Show(Button* b, bool on) {
  if (b) b->gameObject->SetActive(on);
}
// An id outside the list reads as not owned, which covers a profile with fewer flags than the shop
// has cells.
bool Flag(const std::vector<bool>& flags, int i) { return i >= 0 && i < static_cast<int>(flags.size()) && flags[i]; }
UIManager* UI_() { return UIManager::instance; }
}  // namespace

void PopupShop::Awake() {
  // The first shop to wake takes the slot, but Start later claims it for its own object.
  if (!Instance) Instance = this;
}

void PopupShop::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PopupShop::OnEnable() {
  Tracker::LogEvent_ScreenView(gameObject->name);
  // The first enable comes before Start, when there are no cells and database is unset. If Start
  // finds no profile, started_ stays false and this keeps holding.
  if (!started_) return;
  // The picker may have unlocked or selected a skin since the shop was last open.
  RefreshSkinStatus();
  RefreshThemeStatus();
  if (currentSkinID >= 0 && currentSkinID < static_cast<int>(listSkinShop.size())) {
    listSkinShop[currentSkinID]->ShowViewing(true);
    if (typeItem == TypeItem::Skin) {
      const GameData& d = database->database;
      ShowButtons(Flag(d.hopSkins, currentSkinID), d.curHop == currentSkinID);
    }
  }
  if (typeItem == TypeItem::Theme && currentThemeID >= 0 && currentThemeID < static_cast<int>(listThemeShop.size())) {
    const GameData& d = database->database;
    ShowButtons(Flag(d.themeUnlocked, currentThemeID), d.curTheme == currentThemeID);
  }
}

void PopupShop::Start() {
  Instance = this;
  database = Database::instance;
  if (!database) {
    Debug::LogError("PopupShop: no profile; the shop stays empty");
    return;
  }
  if (buttonUnlock) buttonUnlock->AddListener([this] { OnClickUnlock(); });
  if (buttonSelect) buttonSelect->AddListener([this] { OnClickSelect(); });

  BuildTab(tfPageSkin, prefabSkinItem, arIconSkin, true);
  const GameData& d = database->database;
  // Acts as a tap on the skin in use, so the shop opens on it. The range check covers a stored id
  // for which no cell was built.
  if (d.curHop >= 0 && d.curHop < static_cast<int>(listSkinShop.size())) listSkinShop[d.curHop]->OnClickSkin();
  BuildTab(tfPageTheme, prefabThemeItem, arIconTheme, false);
  if (d.curTheme >= 0 && d.curTheme < static_cast<int>(listThemeShop.size())) listThemeShop[d.curTheme]->OnClickTheme();

  if (textCostSkin) textCostSkin->text = std::to_string(costSkin);
  if (textRewardDiamond) textRewardDiamond->text = "+" + std::to_string(rewardDiamond);
  if (buttonSkin) buttonSkin->AddListener([this] { OnClickSkin(); });
  if (buttonTheme) buttonTheme->AddListener([this] { OnClickTheme(); });
  // The id divided by the cells per page is the page holding the viewed item, so this follows the
  // opening taps above.
  if (pagerSkin) pagerSkin->GoToPage(currentSkinID / kCellsPerPage, false);
  if (pagerTheme) pagerTheme->GoToPage(currentThemeID / kCellsPerPage, false);
  started_ = true;
  // Comes last because the theme tap above can leave the shared buttons describing a theme, while
  // the shop is to open on the skin tab.
  OnClickSkin();
}

void PopupShop::BuildTab(Transform* parent, const Prefab& item, const std::vector<Image::SpriteFn>& icons, bool skins) {
  if (!parent || !prefabPageSkin.build || !item.build) {
    Debug::LogError("PopupShop: page or cell template missing");
    return;
  }
  for (int i = 0; i < kPages; ++i) {
    GameObject* page = prefabPageSkin.build();
    page->name = "page" + std::to_string(i);
    page->transform.SetParent(parent);
    for (int j = 0; j < kCellsPerPage; ++j) {
      // Ids run on across pages, so the first cell of page1 has the id kCellsPerPage. The same id
      // picks the icon and the profile's flag.
      const int id = kCellsPerPage * i + j;
      GameObject* cell = item.build();
      cell->name = item.name + std::to_string(id);
      Transform* slot = page->transform.Find("slot" + std::to_string(j));
      // A page without that slot takes the cell directly.
      cell->transform.SetParent(slot ? slot : &page->transform);
      ShopController* c = skins ? static_cast<ShopController*>(cell->GetComponent<SkinShopController>())
                                : static_cast<ShopController*>(cell->GetComponent<ThemeShopController>());
      if (!c) {
        Debug::LogError("PopupShop: cell template without its controller");
        continue;
      }
      c->skinID = id;
      // With fewer icons than cells, the remaining cells keep the template's picture.
      if (c->imageIconSkin && id < static_cast<int>(icons.size())) c->imageIconSkin->SetSprite(icons[id]);
      if (skins) {
        auto* s = static_cast<SkinShopController*>(c);
        s->SetSkinStatus();
        listSkinShop.push_back(s);
      } else {
        auto* t = static_cast<ThemeShopController*>(c);
        t->SetThemeStatus();
        listThemeShop.push_back(t);
      }
    }
  }
}

void PopupShop::OnClickSkin() {
  Show(goButtonTheme, false);
  Show(goScrollTheme, false);
  Show(goButtonSkin, true);
  Show(goScrollSkin, true);
  typeItem = TypeItem::Skin;
  if (!database) return;
  const GameData& d = database->database;
  ShowButtons(Flag(d.hopSkins, currentSkinID), d.curHop == currentSkinID);
}

void PopupShop::OnClickTheme() {
  Show(goButtonSkin, false);
  Show(goScrollSkin, false);
  Show(goButtonTheme, true);
  Show(goScrollTheme, true);
  typeItem = TypeItem::Theme;
  if (!database) return;
  const GameData& d = database->database;
  ShowButtons(Flag(d.themeUnlocked, currentThemeID), d.curTheme == currentThemeID);
}

void PopupShop::ShowButtons(bool unlocked, bool inUse) {
  // These three exclude each other: a locked item offers unlock, an owned but unused one offers
  // select, and an owned one in use shows the mark. A locked item offers unlock even if inUse is
  // true.
  Show(buttonUnlock, !unlocked);
  Show(buttonSelect, unlocked && !inUse);
  Show(goSelected, unlocked && inUse);
}

void PopupShop::ViewSkin(SkinShopController& cell) {
  if (!database) return;
  currentSkinID = cell.skinID;
  // Clears every cell first, so that just the tapped one ends up marked.
  for (auto* c : listSkinShop) c->ShowViewing(false);
  const GameData& d = database->database;
  ShowButtons(Flag(d.hopSkins, currentSkinID), d.curHop == currentSkinID);
  cell.ShowViewing(true);
  AppEventTracker::PushEvent_SelectItem(Analytics::ITEM_TYPE::skin, currentSkinID, Analytics::SELECT_ACTION::view);
}

void PopupShop::ViewTheme(ThemeShopController& cell) {
  if (!database) return;
  currentThemeID = cell.skinID;
  for (auto* c : listThemeShop) c->ShowViewing(false);
  const GameData& d = database->database;
  const bool unlocked = Flag(d.themeUnlocked, currentThemeID);
  ShowButtons(unlocked, d.curTheme == currentThemeID);
  cell.ShowViewing(true);
  // The badge remembers the first tap. Tapping locked theme 3 shows it there, tapping locked theme
  // 5 moves it, and tapping 5 again opens the preview.
  if (!unlocked && cell.iconPreview && cell.iconPreview->activeSelf()) {
    // Second tap on the same locked theme: try it on the board.
    if (GameManager::instance) GameManager::instance->PreviewTheme(currentThemeID);
    if (UI_()) Show(UI_()->popupShop, false);
    Show(panelBackShop, true);
  } else if (!unlocked) {
    // The badge belongs to the locked theme tapped last; viewing an owned
    // theme in between leaves it where it is.
    for (auto* c : listThemeShop) Show(c->iconPreview, false);
    Show(cell.iconPreview, true);
  }
  AppEventTracker::PushEvent_SelectItem(Analytics::ITEM_TYPE::theme, currentThemeID, Analytics::SELECT_ACTION::view);
}

void PopupShop::RefreshSkinStatus() {
  for (auto* c : listSkinShop) c->SetSkinStatus();
}

void PopupShop::RefreshThemeStatus() {
  for (auto* c : listThemeShop) c->SetThemeStatus();
}

void PopupShop::OnClickUnlock() {
  if (!database) return;
  // Both tabs charge costSkin, and a balance equal to it is enough.
  if (database->database.diamond < costSkin) {
    if (UIManager* ui = UI_()) {
      // The ladder first, so the message finds the space it leaves free.
      Show(ui->popupFreeGem, true);
      ui->ShowText("Not enough diamonds", ui->MessageAnchor(), 0.8f);
    }
    return;
  }
  if (typeItem == TypeItem::Skin) BuySkin();
  else BuyTheme();
}

// The balance is checked by OnClickUnlock and not again here, so this must be reached through it.
void PopupShop::BuySkin() {
  if (currentSkinID < 0 || currentSkinID >= static_cast<int>(listSkinShop.size())) return;
  // SetDiamond takes a change, not a total, hence the minus sign.
  database->SetDiamond(-costSkin);
  database->UnlockSkinHop(currentSkinID);
  Show(buttonUnlock, false);
  Show(goSelected, true);
  if (GameManager::instance) GameManager::instance->DeInitHops();
  if (UI_()) UI_()->SetTextDiamond();
  RefreshSkinStatus();
  // Marked again after the refresh, as in OnEnable, so the viewing mark holds whatever the refresh
  // redrew.
  listSkinShop[currentSkinID]->ShowViewing(true);
  AppEventTracker::PushEvent_UnlockItem(Analytics::ITEM_TYPE::skin, currentSkinID, costSkin);
  AppEventTracker::PushEvent_Gem(false, costSkin, "shop_buy_skin");
}

// Follows the same steps as BuySkin, but the board is told through ChangeTheme rather than
// DeInitHops.
void PopupShop::BuyTheme() {
  if (currentThemeID < 0 || currentThemeID >= static_cast<int>(listThemeShop.size())) return;
  database->SetDiamond(-costSkin);
  database->UnlockTheme(currentThemeID);
  Show(buttonUnlock, false);
  Show(goSelected, true);
  if (GameManager::instance) GameManager::instance->ChangeTheme();
  if (UI_()) UI_()->SetTextDiamond();
  RefreshThemeStatus();
  listThemeShop[currentThemeID]->ShowViewing(true);
  AppEventTracker::PushEvent_UnlockItem(Analytics::ITEM_TYPE::theme, currentThemeID, costSkin);
  AppEventTracker::PushEvent_Gem(false, costSkin, "shop_buy_theme");
}

void PopupShop::OnClickSelect() {
  if (!database) return;
  // Not const here: the choice is written straight into the live profile, and must be there before
  // the cells are refreshed from it.
  GameData& d = database->database;
  if (typeItem == TypeItem::Skin) {
    if (!Flag(d.hopSkins, currentSkinID)) return;  // only owned skins can be put in use
    d.curHop = currentSkinID;
    Show(buttonSelect, false);
    Show(goSelected, true);
    RefreshSkinStatus();
    if (GameManager::instance) GameManager::instance->DeInitHops();
    AppEventTracker::PushEvent_SelectItem(Analytics::ITEM_TYPE::skin, currentSkinID, Analytics::SELECT_ACTION::use);
  } else {
    if (!Flag(d.themeUnlocked, currentThemeID)) return;
    d.curTheme = currentThemeID;
    Show(buttonSelect, false);
    Show(goSelected, true);
    RefreshThemeStatus();
    if (GameManager::instance) GameManager::instance->ChangeTheme();
    AppEventTracker::PushEvent_SelectItem(Analytics::ITEM_TYPE::theme, currentThemeID, Analytics::SELECT_ACTION::use);
  }
}

// Pays when the advert's reward arrives, not on the tap.
void PopupShop::ButtonRewardDiamond() { AdvertDiamonds::Show(rewardDiamond, "shop_ads"); }

void PopupShop::OnClickBack() {
  if (UIManager* ui = UI_()) {
    if (ui->isPlaying) Show(ui->uiPlaying, true);
    else Show(ui->uiStart, true);
  }
  // A preview may have put a theme other than curTheme on the board, so the theme is applied
  // afresh on leaving.
  if (GameManager::instance) GameManager::instance->ChangeTheme();
}
