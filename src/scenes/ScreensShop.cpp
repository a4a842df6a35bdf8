/*
 * Builds the shop popup and the skin picker in code, with the buttons that open them and the panel
 * that leads back from a theme preview. The builders create the widgets and hand them to PopupShop
 * or UISkinManager through their fields; those controllers then fill and change them. PopupShop
 * gets builder functions for its pages and cells, while the picker's single grid of cells is built
 * at once. BuildShopScreens is the way in, and the start screen, settings screen and free-diamond
 * popup must be set in the UIManager by then, since a null one is skipped. Tap handlers keep a
 * reference to the UIManager, so it has to outlive these widgets.
 */
#include <string>
#include <type_traits>

#include "board/HopArt.hpp"
#include "board/ThemeArt.hpp"
#include "engine/draw.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_list.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "shop/DiamondLabel.hpp"
#include "shop/PageSwipe.hpp"
#include "shop/PopupShop.hpp"
#include "shop/ShopPager.hpp"
#include "shop/ShopPictures.hpp"
#include "shop/SkinHop.hpp"
#include "shop/SkinShopController.hpp"
#include "shop/ThemeShopController.hpp"
#include "shop/UISkinManager.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;

// Tuning (see the shop's tuning table in the README).
constexpr int kCostSkin = 300;          // any skin or theme in the shop
constexpr int kShopRewardDiamond = 50;  // one shop advert
// The index is the picker page, counted from 0, so page 1 costs 250. The first price label and
// priceTypeHop are both filled from this array, which keeps them in step.
constexpr int kPickerPrice[3] = {200, 250, 300};  // a random skin of each picker page
constexpr int kPickerRewardDiamond = 50;
constexpr float kRouletteStep = 0.12f;  // seconds per roulette light

const Color kMuted = Color::Hex(0x7A8190);
const Color kPurple = Color::Hex(0x7B61FF);
const Color kGem = kGemGlyph;

// Shop grid: three columns of cells on a page.
constexpr float kCell = 272, kGap = 22;
// Three cells and two gaps measure 3 * 272 + 2 * 22 = 860, so the grid leaves 30 units free at
// each side and 10 above and below. A larger cell or gap has to stay within 880, the smaller side,
// or the viewport clips it.
const Vec2 kViewport{920, 880};

// A null object gives null back, but most callers here use the result at once, so pass them only
// objects that carry an Image.
Image* ImageOf(GameObject* g) { return g ? g->GetComponent<Image>() : nullptr; }
// Ignoring null lets a tap handler name a screen that was not built. The handlers read the
// UIManager's pointers when the tap comes, so a popup created after its button is still found.
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// A fifth of white over the picker sheet's top, as one opaque colour.
const Color kPickerChip = Color::Hex(0x998AFF);

// Starts from the primary style so that radius, edge and label colour keep their usual values. The
// style is returned by value, and callers adjust their own copy before creating a button.
UI::ButtonStyle Filled(Color c, float font = 48) {
  UI::ButtonStyle s = UI::PrimaryButton();
  s.fill = c;
  s.fontSize = font;
  return s;
}

// A pill with the diamond glyph and the player's live count.
GameObject* DiamondPill(GameObject* parent, const std::string& name, AnchorPreset preset, Vec2 pos, Color back, Color ink) {
  GameObject* pill = UI::CreatePanel(parent, name, preset, pos, {230, 84}, back, 42);
  UI::CreateText(pill, "icon", "\u25C6", AnchorPreset::MiddleLeft, {22, 0}, {60, 60}, 46, kGem, TextAlign::Center, true);
  GameObject* t = UI::CreateText(pill, "count", "0", AnchorPreset::MiddleRight, {-26, 0}, {140, 70}, 44, ink, TextAlign::Right, true);
  // The "0" is only a starting text: DiamondLabel is given the text object and is what keeps the
  // count current. Each pill has its own label component, so the shop and the picker need no link
  // between them.
  pill->AddComponent<DiamondLabel>()->text = TextOf(t);
  return pill;
}

// A label made of a word and a diamond price; returns the price text.
Text* PriceLabel(GameObject* button, const std::string& word, const std::string& amount) {
  // Word and gem stay fixed, so only the price text is returned for a controller to rewrite. The
  // price box spans 36 to 166 units in from the right edge and the gem begins at 170, so a
  // right-aligned price grows towards the gem without moving it.
  UI::CreateText(button, "word", word, AnchorPreset::MiddleLeft, {44, 0}, {260, 90}, 46, kWhite, TextAlign::Left, true);
  UI::CreateText(button, "gem", "\u25C6", AnchorPreset::MiddleRight, {-170, 0}, {60, 80}, 44, kWhite, TextAlign::Center, true);
  return TextOf(UI::CreateText(button, "price", amount, AnchorPreset::MiddleRight, {-36, 0}, {130, 90}, 46, kWhite,
                               TextAlign::Right, true));
}

// The fill is fully transparent and only the border shows. The panel still covers its whole
// parent, so it must not be a raycast target, or it would take the taps meant for the button
// below. An inset of 0 keeps the border on the parent's own edges.
GameObject* Outline(GameObject* parent, const std::string& name, Color c, float inset, float width) {
  GameObject* g = UI::CreatePanel(parent, name, AnchorPreset::StretchAll, {0, 0}, {inset, inset}, Color{0, 0, 0, 0}, 40);
  ImageOf(g)->SetOutline(width, c);
  ImageOf(g)->raycastTarget = false;
  return g;
}

// The corner radius is half the height, which gives round ends at any size: a chip 50 high gets a
// radius of 25. Like the outline, it lets taps through to the cell it lies on.
GameObject* Chip(GameObject* parent, const std::string& name, const std::string& label, AnchorPreset preset, Vec2 pos,
                 Vec2 size, Color fill, float font = 30) {
  GameObject* chip = UI::CreatePanel(parent, name, preset, pos, size, fill, size.y * 0.5f);
  ImageOf(chip)->raycastTarget = false;
  UI::CreateText(chip, "t", label, AnchorPreset::StretchAll, {0, 0}, {-12, 0}, font, kWhite, TextAlign::Center, true);
  return chip;
}

// Every measure derives from half the sprite's width, so the padlock scales as one piece; a size
// of 62 gives s = 31. Each alpha is multiplied by the one passed in, so the badge fades together
// with its parent.
void LockBadge(GameObject* parent, Vec2 pos, float size) {
  UI::CreateSprite(parent, "padlock", AnchorPreset::TopRight, pos, {size, size}, [](Renderer& r, Rect rc, float a) {
    Vec2 c = rc.Center();
    float s = rc.w * 0.5f;
    Draw::Ellipse(r, c, {s, s}, Color::Hex(0x4A5163, 0.92f * a), 28);
    // The shackle is a full ring. The body is drawn after it and hides its lower part, so the
    // order of these two calls matters.
    Draw::EllipseRing(r, {c.x, c.y - s * 0.2f}, {s * 0.3f, s * 0.34f}, {s * 0.18f, s * 0.22f}, Color{1, 1, 1, a}, 20);
    Draw::RoundedRect(r, {c.x - s * 0.42f, c.y - s * 0.12f, s * 0.84f, s * 0.62f}, s * 0.12f, Color{1, 1, 1, a});
  });
}

// One shop cell. Its controller is a SkinShopController or ThemeShopController.
template <class Controller>
GameObject* BuildCell(const std::string& name, bool theme) {
  UI::ButtonStyle style = UI::SecondaryButton();
  style.radius = 40;
  style.edge = 8;
  style.outlineWidth = 0;
  // Created without a parent, because PopupShop runs this through a prefab entry and decides where
  // the cell goes. The stretch anchors make it take the size of whatever slot it is put in.
  GameObject* cell = UI::CreateButton(nullptr, name, "", AnchorPreset::StretchAll, {0, 0}, {0, 0}, style);
  ImageOf(cell)->SetShadow({0, 8}, Color::Hex(0xCBD2DC));
  cell->AddComponent<CachedGroup>();  // its picture is drawn once, not every frame
  auto* c = cell->AddComponent<Controller>();
  c->goSelectingUnlocked = Outline(cell, "goSelectingUnlocked", kGreen, 0, 8);
  const float icon = theme ? 212 : 224;
  // Theme pictures are slightly smaller than skin pictures, 212 against 224. The sprite starts
  // with an empty draw function; the picture itself comes later, through imageIconSkin.
  GameObject* img = UI::CreateSprite(cell, "imageIconSkin", AnchorPreset::MiddleCenter, {0, theme ? -4.f : -6.f}, {icon, icon}, {});
  c->imageIconSkin = ImageOf(img);
  c->goLock = UI::CreatePanel(cell, "goLock", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color{1, 1, 1, 0}, 40);  // badge only: colours stay true
  ImageOf(c->goLock)->raycastTarget = false;
  LockBadge(c->goLock, {-14, 14}, 62);
  c->goSelected = Chip(cell, "goSelected", "\u2714 IN USE", AnchorPreset::BottomCenter, {0, -14}, {190, 50}, kGreen, 26);
  // The price chip is a child of this outline, so switching goSelectingLocked shows or hides the
  // border and the price together.
  c->goSelectingLocked = Outline(cell, "goSelectingLocked", kOrange, 0, 8);
  Chip(c->goSelectingLocked, "price", "\u25C6 " + std::to_string(kCostSkin), AnchorPreset::BottomCenter, {0, -14}, {170, 50},
       kOrange, 28);
  // The branch is dropped at compile time for other controllers, so SkinShopController needs no
  // iconPreview field. A plain if would have to compile for both types.
  if constexpr (std::is_same_v<Controller, ThemeShopController>) {
    c->iconPreview = Chip(cell, "iconPreview", "TAP TO TRY", AnchorPreset::TopLeft, {14, 16}, {176, 48}, kBlue, 24);
    c->iconPreview->SetActive(false);
  }
  // The three selection marks start hidden while goLock stays on, so a new cell looks locked and
  // unselected until its controller sets the real state.
  c->goSelectingUnlocked->SetActive(false);
  c->goSelectingLocked->SetActive(false);
  c->goSelected->SetActive(false);
  return cell;
}

// Makes the empty slots of one page, filled row by row: j % 3 is the column and j / 3 the row.
// Slot 4 is column 1, row 1, so it lies at x = 30 + 294 = 324 and y = 10 + 294 = 304. The slots
// are named "slot0" upwards, so a cell's place can be found by its index.
GameObject* BuildPage() {
  GameObject* page = UI::CreateRect(nullptr, "page", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  const float grid = 3 * kCell + 2 * kGap;
  const float x0 = (kViewport.x - grid) * 0.5f, y0 = (kViewport.y - grid) * 0.5f;
  for (int j = 0; j < PopupShop::kCellsPerPage; ++j)
    UI::CreateRect(page, "slot" + std::to_string(j), AnchorPreset::TopLeft,
                   {x0 + (j % 3) * (kCell + kGap), y0 + (j / 3) * (kCell + kGap)}, {kCell, kCell});
  return page;
}

// A tab's page area: a clipping, swipeable viewport over the pages, and the page dots.
GameObject* BuildPageArea(GameObject* panel, const std::string& field, const std::string& pagesField, Transform*& pages,
                          ShopPager*& pager) {
  // The area is 70 units taller than the viewport, which leaves a strip for the dots outside the
  // clipped part. The pages and pager parameters are references to PopupShop's fields, so this
  // call fills them in directly.
  GameObject* area = Named(UI::CreateRect(panel, field, AnchorPreset::TopCenter, {0, 300}, {kViewport.x, kViewport.y + 70}));
  // The content height equals the view height, so the list has nothing to scroll vertically. It
  // serves as the clipping frame, and with inertia off the page movement is left to PageSwipe and
  // ShopPager.
  GameObject* view = UI::CreateScrollList(area, "viewport", AnchorPreset::TopCenter, {0, 0}, kViewport, kViewport.y);
  view->GetComponent<ScrollList>()->inertia = false;
  view->AddComponent<PageSwipe>();
  pager = view->AddComponent<ShopPager>();
  pages = &UI::CreateRect(view, pagesField, AnchorPreset::StretchAll, {0, 0}, {0, 0})->transform;
  pager->tfPages = pages;
  for (int i = 0; i < PopupShop::kPages; ++i) {
    // The handler runs long after this function has returned, so it takes its own copy of the
    // pager pointer and of the page index.
    ShopPager* p = pager;
    UI::ButtonStyle dot = Filled(Color::Hex(0xD3D8E0));
    dot.radius = 16;
    dot.edge = 0;
    GameObject* d = UI::CreateButton(area, field + "Dot" + std::to_string(i), "", AnchorPreset::BottomCenter,
                                     {(i - 1) * 60.f, -12}, {32, 32}, dot, [p, i] { p->GoToPage(i); });
    // Dots are added in page order, so dots[i] belongs to the button that goes to page i. With i -
    // 1 as the factor, three dots sit at -60, 0 and 60 around the centre.
    pager->dots.push_back(ImageOf(d));
  }
  return area;
}

// Tab button: a flat grey look with the active (green) look on top of it.
Button* BuildTab(GameObject* panel, const std::string& name, const std::string& label, float x, GameObject*& activeLook) {
  UI::ButtonStyle flat = Filled(Color::Hex(0xEEF1F5), 44);
  flat.label = kMuted;
  flat.edge = 0;
  flat.radius = 50;
  GameObject* b = UI::CreateButton(panel, name, label, AnchorPreset::TopCenter, {x, 170}, {440, 100}, flat);
  // The name passed in also picks the name of the active look: "OnClickSkin" gives goButtonSkin
  // and any other name gives goButtonTheme. The look repeats the label in white because it covers
  // the button's own grey one, and it lets taps fall through to the button.
  activeLook = Named(UI::CreatePanel(b, name == "OnClickSkin" ? "goButtonSkin" : "goButtonTheme", AnchorPreset::StretchAll,
                                     {0, 0}, {0, 0}, kGreen, 50));
  ImageOf(activeLook)->raycastTarget = false;
  ImageOf(activeLook)->SetShadow({0, 6}, kGreen.Shade(-0.28f));
  UI::CreateText(activeLook, "Text", label, AnchorPreset::StretchAll, {0, 0}, {0, 0}, 44, kWhite, TextAlign::Center, true);
  return b->GetComponent<Button>();
}

// The shopping-bag icon of the shop buttons.
void DrawBag(Renderer& r, Rect rc, float a) {
  Vec2 c = rc.Center();
  float s = rc.w * 0.5f;
  // The handle is drawn first so that the bag's body covers its lower half.
  Draw::EllipseRing(r, {c.x, c.y - s * 0.28f}, {s * 0.36f, s * 0.42f}, {s * 0.24f, s * 0.30f}, Color{1, 1, 1, a}, 24);
  Draw::RoundedRect(r, {c.x - s * 0.7f, c.y - s * 0.3f, s * 1.4f, s * 1.1f}, s * 0.18f, Color{1, 1, 1, a});
  // This disc has the same colour as kPurple, the fill of the settings button, so it reads as a
  // hole in the bag. A change to that button's colour needs the same change here.
  Draw::Ellipse(r, {c.x, c.y + s * 0.25f}, {s * 0.16f, s * 0.16f}, Color::Hex(0x7B61FF, a), 14);
}

// The picker opens from the start screen, where the board shows each skin at once.
void BuildPickerButton(UIManager& ui) {
  // Without a start screen there is nothing to attach the button to, so btnSkinPicker is left as
  // it was.
  if (!ui.uiStart) return;
  ui.btnSkinPicker = Named(RoundButton(ui.uiStart, "btnSkinPicker", "", AnchorPreset::BottomRight, {-60, -kBannerHeight - 420}, 150,
                                       kOrange, [&ui] {
                                         // The start screen is hidden while the picker is open;
                                         // the picker's close button does the reverse, so the two
                                         // handlers must stay a pair.
                                         Show(ui.uiStart, false);
                                         Show(ui.popupSkinPicker, true);
                                       }));
  UI::CreateSprite(ui.btnSkinPicker, "icon", AnchorPreset::MiddleCenter, {0, -2}, {110, 110}, ShopPictures::Load("skins/1").draw);
  UI::CreateText(ui.btnSkinPicker, "label", "SKINS", AnchorPreset::BottomCenter, {0, 50}, {200, 50}, 34, kInk,
                 TextAlign::Center, true);
  ui.boardClearOf.push_back(ui.btnSkinPicker);
}

// A bag button in the corner of the settings panel.
void BuildSettingButton(UIManager& ui) {
  // The panel is found by its child name, "panel". If that child is renamed in the settings
  // screen, this returns early and the shop button is simply absent.
  Transform* panel = ui.uiSetting ? ui.uiSetting->transform.Find("panel") : nullptr;
  if (!panel) return;
  GameObject* b = RoundButton(panel->gameObject, "OnClickShopInSetting", "", AnchorPreset::TopRight, {-30, 36}, 100, kPurple, [&ui] {
    ui.OnClickShopInSetting();
    Show(ui.popupShop, true);
  });
  UI::CreateSprite(b, "icon", AnchorPreset::MiddleCenter, {0, -3}, {58, 58}, DrawBag);
}

// The panel and the shop popup take turns: going back hides the one and shows the other. The panel
// is stored in the shop as panelBackShop and starts hidden, so that a theme preview can bring it
// up.
void BuildBackShopPanel(UIManager& ui, GameObject* canvas, PopupShop* shop) {
  // Over the board while a theme is tried: it keeps taps off the board and leads back.
  GameObject* panel = Named(UI::CreateOverlay(canvas, "panelBackShop", Color{0, 0, 0, 0}));
  shop->panelBackShop = panel;
  // Opaque and wide enough to hide the booster bar it covers while previewing.
  GameObject* card = UI::CreatePanel(panel, "card", AnchorPreset::BottomCenter, {0, -kBannerHeight - 30}, {984, 270}, kWhite, 40);
  ImageOf(card)->SetShadow({0, 12}, Color{0, 0, 0, 0.2f});
  UI::CreateText(card, "title", "THEME PREVIEW", AnchorPreset::TopCenter, {0, 26}, {800, 60}, 40, kInk, TextAlign::Center, true);
  UI::CreateButton(card, "btnBackShop", "BACK TO SHOP", AnchorPreset::BottomCenter, {0, -30}, {560, 120}, Filled(kGreen),
                   [&ui, panel] {
                     Show(panel, false);
                     Show(ui.popupShop, true);
                   });
  panel->SetActive(false);
}

void BuildShop(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupShop", "SHOP", {1000, 1600}, BoardTaps::Blocked);
  ui.popupShop = p.root;
  auto* shop = p.root->AddComponent<PopupShop>();
  GameObject* panel = p.panel;
  // PopupShop's own back step runs first, while the popup is still active, and only then is the
  // popup hidden.
  UI::CreateButton(panel, "OnClickBack", "\u2190", AnchorPreset::TopLeft, {30, 36}, {100, 100}, UI::SecondaryButton(), [&ui, shop] {
    shop->OnClickBack();
    Show(ui.popupShop, false);
  });
  DiamondPill(panel, "shopDiamond", AnchorPreset::TopRight, {-30, 44}, Color::Hex(0xEEF1F5), kInk);

  // The tabs get no click handler here. PopupShop receives the Button objects, and the active
  // looks through the reference parameter, so their behaviour is its own to attach.
  shop->buttonSkin = BuildTab(panel, "OnClickSkin", "SKINS", -225, shop->goButtonSkin);
  shop->buttonTheme = BuildTab(panel, "OnClickTheme", "THEMES", 225, shop->goButtonTheme);
  shop->goScrollSkin = BuildPageArea(panel, "goScrollSkin", "tfPageSkin", shop->tfPageSkin, shop->pagerSkin);
  shop->goScrollTheme = BuildPageArea(panel, "goScrollTheme", "tfPageTheme", shop->tfPageTheme, shop->pagerTheme);
  // Both page areas occupy the same place, so one has to start hidden; the shop begins with the
  // skins in view.
  shop->goScrollTheme->SetActive(false);

  // Each prefab entry pairs a name with a function that builds a new object on every call, so
  // pages and cells share no widgets. The flag given to BuildCell must agree with the controller
  // type, since it only sets the picture's size.
  shop->prefabPageSkin = {"prefabPageSkin", BuildPage};
  shop->prefabSkinItem = {"OnClickSkin", [] { return BuildCell<SkinShopController>("OnClickSkin", false); }};
  shop->prefabThemeItem = {"OnClickTheme", [] { return BuildCell<ThemeShopController>("OnClickTheme", true); }};
  // Picture files count from 1 but the lists count from 0, so "skins/1" lands at arIconSkin[0].
  // Themes follow the same rule.
  for (int i = 1; i <= kSkinCount; ++i) shop->arIconSkin.push_back(ShopPictures::Load("skins/" + std::to_string(i)).draw);
  for (int i = 1; i <= kThemeCount; ++i) shop->arIconTheme.push_back(ShopPictures::Load("themes/" + std::to_string(i)).draw);
  shop->costSkin = kCostSkin;
  shop->rewardDiamond = kShopRewardDiamond;

  // The action row: exactly one of unlock, select and the "in use" label shows.
  const float y = 1290;
  // The three pieces share one position and size, so swapping them does not shift the row. They
  // end at 1290 + 130 = 1420, and the advert button starts 30 units lower, at 1450.
  GameObject* unlock = UI::CreateButton(panel, "buttonUnlock", "", AnchorPreset::TopCenter, {0, y}, {600, 130}, Filled(kGreen));
  shop->buttonUnlock = unlock->GetComponent<Button>();
  shop->textCostSkin = PriceLabel(unlock, "UNLOCK", std::to_string(kCostSkin));
  shop->buttonSelect = UI::CreateButton(panel, "buttonSelect", "USE IT", AnchorPreset::TopCenter, {0, y}, {600, 130}, Filled(kBlue))
                           ->GetComponent<Button>();
  shop->goSelected = Named(UI::CreatePanel(panel, "goSelected", AnchorPreset::TopCenter, {0, y}, {600, 130}, Color::Hex(0xE9F8EF), 32));
  UI::CreateText(shop->goSelected, "t", "\u2714  IN USE", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 46, Color::Hex(0x23A455),
                 TextAlign::Center, true);

  GameObject* ad = UI::CreateButton(panel, "ButtonRewardDiamond", "", AnchorPreset::TopCenter, {0, y + 160}, {600, 110},
                                    Filled(kOrange, 42), [shop] { shop->ButtonRewardDiamond(); });
  UI::CreateText(ad, "word", "FREE", AnchorPreset::MiddleLeft, {44, 0}, {200, 80}, 42, kWhite, TextAlign::Left, true);
  UI::CreateText(ad, "gem", "\u25C6", AnchorPreset::MiddleRight, {-170, 0}, {60, 80}, 40, kWhite, TextAlign::Center, true);
  shop->textRewardDiamond = TextOf(UI::CreateText(ad, "textRewardDiamond", "+50", AnchorPreset::MiddleRight, {-50, 0}, {120, 80}, 42,
                                                  kWhite, TextAlign::Right, true));
  AdBadge(ad, "shopAdBadge");

  BuildBackShopPanel(ui, canvas, shop);
}

// The cell is appended to hopSkins, while its handler passes k to SelectHop. The two indices agree
// only if the cells are built in ascending order, starting from an empty list.
GameObject* BuildPickerCell(GameObject* grid, UISkinManager* picker, int k) {
  const float size = 236, gap = 26;
  // Positions are measured from the grid's centre in steps of 236 + 26 = 262. Cell 0 goes to
  // (-262, -262), cell 4 to the centre and cell 8 to (262, 262).
  Vec2 pos{(k % 3 - 1) * (size + gap), (k / 3 - 1) * (size + gap)};
  UI::ButtonStyle style = UI::SecondaryButton();
  style.outlineWidth = 0;
  style.edge = 0;
  GameObject* b = UI::CreateButton(grid, "SelectHop" + std::to_string(k), "", AnchorPreset::MiddleCenter, pos, {size, size}, style,
                                   [picker, k] { picker->SelectHop(k); });
  b->GetComponent<Button>()->disabledTint = Color{1, 1, 1, 1};  // the roulette plays on the cells: keep them bright
  auto* cell = b->AddComponent<SkinHop>();
  cell->imgBG = ImageOf(b);
  cell->imgHop = ImageOf(UI::CreateSprite(b, "imgHop", AnchorPreset::MiddleCenter, {0, 0}, {190, 190}, {}));
  picker->hopSkins.push_back(cell);
  return b;
}

// Unlike the shop, this popup is assembled from a bare overlay, so it has to declare itself to
// BoardBlocker on its own.
void BuildPicker(UIManager& ui, GameObject* canvas) {
  GameObject* root = Named(UI::CreateOverlay(canvas, "popupSkinPicker", Color{0, 0, 0, 0.35f}));
  ui.popupSkinPicker = root;
  BoardBlocker::Declare(root, true);
  GameObject* sheet = UI::CreatePanel(root, "sheet", AnchorPreset::BottomCenter, {0, -kBannerHeight - 24}, {1020, 1190},
                                      Color::Hex(0x6A55F0), 48);
  ImageOf(sheet)->SetGradient(Color::Hex(0x7C68FF), Color::Hex(0x4B37C9), 48);
  ImageOf(sheet)->SetShadow({0, 14}, Color{0, 0, 0, 0.3f});
  auto* picker = root->AddComponent<UISkinManager>();
  // The group sits on the sheet, the common parent of the cells, arrows, close, unlock and advert
  // buttons, so the picker can act on all of them through one component.
  picker->canAction = sheet->AddComponent<CanvasGroup>();

  picker->imgTypeHop = ImageOf(UI::CreateSprite(sheet, "imgTypeHop", AnchorPreset::TopLeft, {40, 34}, {120, 120}, {}));
  picker->textTypeHop = TextOf(UI::CreateText(sheet, "textTypeHop", "CLASSIC", AnchorPreset::TopLeft, {180, 40}, {440, 70}, 56,
                                              kWhite, TextAlign::Left, true));
  UI::CreateText(sheet, "subtitle", "Tap a skin to use it", AnchorPreset::TopLeft, {182, 108}, {440, 44}, 30, Color{1, 1, 1, 0.75f},
                 TextAlign::Left);
  // Opaque: a see-through fill shows its drawing's seams as light lines.
  DiamondPill(sheet, "pickerDiamond", AnchorPreset::TopRight, {-150, 52}, kPickerChip, kWhite);
  UI::ButtonStyle close = Filled(kPickerChip, 46);
  close.edge = 0;
  close.radius = 45;
  UI::CreateButton(sheet, "popupSkinPickerClose", "\u2715", AnchorPreset::TopRight, {-36, 48}, {90, 90}, close, [&ui, root] {
    Show(root, false);
    Show(ui.uiStart, true);
  });

  // As in the shop, content and view are equally high, so nothing scrolls here and the gestures
  // are left for PageSwipe.
  GameObject* grid = UI::CreateScrollList(sheet, "grid", AnchorPreset::TopCenter, {0, 190}, {800, 800}, 800);
  grid->GetComponent<ScrollList>()->inertia = false;
  auto* swipe = grid->AddComponent<PageSwipe>();
  for (int k = 0; k < UISkinManager::kCells; ++k) BuildPickerCell(grid, picker, k);
  // The sign of dir picks the page turn: positive goes right, negative goes left, and 0 changes
  // nothing.
  swipe->onRelease = [picker](int dir) {
    if (dir > 0) picker->NextRight();
    if (dir < 0) picker->NextLeft();
  };
  // This copies the handler, so it has to come after onRelease is assigned. The wheel then turns
  // pages exactly as a swipe does.
  swipe->onWheel = swipe->onRelease;

  UI::ButtonStyle arrow = Filled(kWhite, 64);
  arrow.label = Color::Hex(0x4B37C9);
  arrow.radius = 40;
  arrow.edge = 5;
  // The arrows stand beside the grid at its mid-height: the grid runs from 190 to 990, its middle
  // is 590, and an arrow 80 high starting at 550 is centred there.
  picker->imgNextLeft = Named(UI::CreateButton(sheet, "NextLeft", "\u2039", AnchorPreset::TopLeft, {18, 550}, {80, 80}, arrow,
                                               [picker] { picker->NextLeft(); }));
  picker->imgNextRight = Named(UI::CreateButton(sheet, "NextRight", "\u203A", AnchorPreset::TopRight, {-18, 550}, {80, 80}, arrow,
                                                [picker] { picker->NextRight(); }));
  for (int i = 0; i < UISkinManager::kPages; ++i)
    picker->imgDotPage.push_back(
        ImageOf(UI::CreatePanel(sheet, "imgDotPage" + std::to_string(i), AnchorPreset::TopCenter, {(i - 1) * 50.f, 998}, {24, 24}, kWhite, 13)));

  // Measured from the sheet's centre, this button spans -445 to 115 and the advert button 145 to
  // 465, which leaves a gap of 30. Widening either one means moving the other.
  GameObject* unlock = UI::CreateButton(sheet, "ButtonUnlockRandom", "", AnchorPreset::BottomCenter, {-165, -26}, {560, 120},
                                        Filled(kGreen), [picker] { picker->ButtonUnlockRandom(); });
  picker->textDiamondUnlock = PriceLabel(unlock, "RANDOM", std::to_string(kPickerPrice[0]));
  GameObject* ad = UI::CreateButton(sheet, "ButtonRewardDiamond", "", AnchorPreset::BottomCenter, {305, -26}, {320, 120},
                                    Filled(kOrange, 42), [picker] { picker->ButtonRewardDiamond(); });
  UI::CreateText(ad, "gem", "\u25C6", AnchorPreset::MiddleLeft, {50, 0}, {60, 80}, 40, kWhite, TextAlign::Center, true);
  UI::CreateText(ad, "amount", "+" + std::to_string(kPickerRewardDiamond), AnchorPreset::MiddleRight, {-50, 0}, {160, 80}, 42, kWhite,
                 TextAlign::Right, true);
  AdBadge(ad, "pickerAdBadge");

  // File names count from 1 and list positions from 0, so spriteTypeHop[0] holds "picker/page1".
  for (int i = 1; i <= UISkinManager::kPages; ++i) picker->spriteTypeHop.push_back(ShopPictures::Load("picker/page" + std::to_string(i)));
  picker->spriteLock = ShopPictures::Load("picker/lock");
  picker->spriteLockRandom = ShopPictures::Load("picker/lock_random");
  picker->spriteSelected = ShopPictures::Load("picker/selected");
  picker->spriteUnSelelect = ShopPictures::Load("picker/unselect");
  picker->colorPageUnSelect = Color{1, 1, 1, 0.35f};
  // Names, prices and page pictures are parallel lists indexed by page: index 1 means "PATTERNS",
  // 250 and "picker/page2". A new page needs an entry in each of them, in the same position.
  picker->nameTypeHop = {"CLASSIC", "PATTERNS", "SHAPES"};
  picker->priceTypeHop = {kPickerPrice[0], kPickerPrice[1], kPickerPrice[2]};
  picker->rewardDiamond = kPickerRewardDiamond;
  picker->timeWait = kRouletteStep;
  // Hidden only once everything is wired; the start screen's picker button is what shows it.
  root->SetActive(false);
}
}  // namespace

// The popups go on the given canvas, shop before picker, while the two opening buttons are
// attached to the start and settings screens. The free-diamond popup is moved last, because
// siblings added here would otherwise lie above it.
void BuildShopScreens(UIManager& ui, GameObject* canvas) {
  BuildShop(ui, canvas);
  BuildPicker(ui, canvas);
  BuildPickerButton(ui);
  BuildSettingButton(ui);
  // "Not enough diamonds" opens the free-diamond popup from the shop: keep it above.
  if (ui.popupFreeGem) ui.popupFreeGem->transform.SetAsLastSibling();
}
}  // namespace Scenes
