/*
 * Builds the level list, the two special-level popups and the test-mode keypad, and stores their
 * parts in the UIManager that drives them. The popups are made once on the game canvas and stay
 * switched off until shown. List cells and the keypad are handed over as prefabs instead, a name
 * with a builder function, and are made on demand. Taps go to the UIManager, to the component on
 * the popup, or straight to the root being closed, through pointers and references the buttons do
 * not own.
 */
#include "ui/DeviReruvud.hpp"
#include "engine/draw.hpp"
#include "engine/ui/scroll_list.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/ButtonLevelController.hpp"
#include "ui/CanvasScalerMatch.hpp"
#include "ui/CheatManager.hpp"
#include "ui/NumpadController.hpp"
#include "ui/PopupListLevel.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;
const Color kMuted = Color::Hex(0x6B7280);
const Color kRed = Color::Hex(0xE8403A);
const Color kSpecial = Color::Hex(0xA81585);  // the HUD's "LEVEL SPECIAL" colour

// Level list.
constexpr int kLevelCount = 10000;
constexpr int kListColumns = 3;
constexpr float kCellHeight = 200;
constexpr float kCellSpacing = 30;
constexpr float kOpenScrollOffset = 300;
constexpr int kRowsAboveCurrent = 5;
// Cheat entry.
constexpr float kCheatTapGap = 1;
constexpr int kCheatTapCount = 10;
constexpr int kCheatUiOrder = 15000;  // above the game screens, below the service texts


void Round(GameObject* g, float radius) {
  if (auto* img = g ? g->GetComponent<Image>() : nullptr) img->SetRounded(radius);
}

// Each part is a fraction of `rc`, so the lock fits a rect of another size, and each colour takes
// `a`, so it fades with its tile. The order counts: the shackle ring first, the body over its
// lower half, then the keyhole in a light colour on top. In the cell's 54 by 54 rect the body is
// about 41 wide and 27 high.
void DrawLock(Renderer& r, Rect rc, float a) {
  const Color metal = Color::Hex(0x8E97A8, a);
  const Vec2 c = rc.Center();
  const float w = rc.w, h = rc.h;
  Draw::EllipseRing(r, {c.x, c.y - h * 0.08f}, {w * 0.27f, h * 0.3f}, {w * 0.16f, h * 0.2f}, metal);
  Draw::RoundedRect(r, {c.x - w * 0.38f, c.y - h * 0.02f, w * 0.76f, h * 0.5f}, w * 0.1f, metal);
  Draw::Ellipse(r, {c.x, c.y + h * 0.17f}, {w * 0.07f, h * 0.07f}, Color::Hex(0xE9ECF1, a), 16);
  Draw::Rectangle(r, {c.x - w * 0.025f, c.y + h * 0.2f, w * 0.05f, h * 0.13f}, Color::Hex(0xE9ECF1, a));
}

// One recycled cell: a rounded tile (child 0, the button) with the number,
// a lock for levels not reached, a tick badge for levels passed and a small
// gold tick in the corner for levels once solved in their best move count.
GameObject* BuildLevelCell() {
  // Made without a parent: the list gets this function through the prefab and places the result.
  // The root therefore needs its own RectTransform before the tile can stretch over it.
  GameObject* root = GameObject::Create("ButtonLevelController");
  RectTransform::Ensure(root);
  auto* cell = root->AddComponent<ButtonLevelController>();
  root->AddComponent<CachedGroup>();  // scrolling copies the cell, drawn once
  UI::ButtonStyle style = UI::SecondaryButton();
  style.radius = 40;
  style.edge = 8;
  GameObject* tile = UI::CreateButton(root, "btnLevel", "", AnchorPreset::StretchAll, {0, 0}, {0, 0}, style);
  if (auto* b = tile->GetComponent<Button>()) b->disabledTint = kWhite;  // locked tiles keep their own look
  cell->imgCell = tile->GetComponent<Image>();
  // Moved up 14 and 40 shorter than the tile, which leaves the tile's foot to the lock or the
  // tick. Shrinking is for the long numbers, up to 10000.
  cell->textLevel = TextOf(UI::CreateText(tile, "textLevel", "1", AnchorPreset::StretchAll, {0, -14}, {-20, -40}, 72, kInk,
                                          TextAlign::Center, true));
  cell->textLevel->autoShrink = true;
  // The lock covers the whole tile so a tap on a locked level still answers.
  UI::ButtonStyle clear;
  clear.fill = Color{1, 1, 1, 0};
  clear.edge = 0;
  // Parent of the lock picture, so one switch shows both the picture and the tap catcher that
  // keeps taps from the tile below.
  cell->goLock = UI::CreateButton(tile, "goLock", "", AnchorPreset::StretchAll, {0, 0}, {0, 0}, clear, [cell] { cell->OnClickLocked(); });
  UI::CreateSprite(cell->goLock, "lock", AnchorPreset::BottomCenter, {0, -14}, {54, 54}, DrawLock);
  cell->goTick = UI::CreatePanel(tile, "goTick", AnchorPreset::BottomCenter, {0, -16}, {52, 52}, kGreen, 26);
  UI::CreateText(cell->goTick, "tick", "\u2714", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 32, kWhite, TextAlign::Center, true);
  cell->goBestTick = UI::CreatePanel(tile, "goBestTick", AnchorPreset::TopRight, {-14, 14}, {40, 40}, kGold, 20);
  UI::CreateText(cell->goBestTick, "tick", "\u2714", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 24, kWhite, TextAlign::Center, true);
  cell->colorPassed = kWhite;
  cell->colorCurrent = kGreen;
  cell->colorLocked = Color::Hex(0xE4E7EC);
  cell->textPassed = kInk;
  cell->textCurrent = kWhite;
  cell->textLocked = Color::Hex(0xA3AAB6);
  cell->lockedMessage = "Finish level {} to unlock";
  cell->lockedShake = 0.3f;
  return root;
}

// Builds the popup with its recycled list, the hidden number field and the button back to the
// current level. Heights are fixed and tightly packed: the list spans 200 to 1230, the field 1246
// to 1330, and the bottom button starts at 1500 - 50 - 116 = 1334, so a taller list means moving
// the others.
void BuildLevelList(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupListLevel", "LEVELS", {960, 1500}, BoardTaps::Blocked);
  ui.popupListLevel = p.root;
  GameObject* root = p.root;
  UI::CreateButton(p.panel, "popupListLevelClose", "\u2715", AnchorPreset::TopRight, {-28, 28}, {96, 96}, UI::SecondaryButton(),
                   [root] { root->SetActive(false); });
  UI::CreateText(p.panel, "subtitle", "Replay any level you have reached", AnchorPreset::TopCenter, {0, 138}, {800, 50}, 32, kMuted);

  GameObject* listObj = UI::CreateScrollList(p.panel, "listLevel", AnchorPreset::TopCenter, {0, 200}, {900, 1030}, kCellHeight,
                                             kListColumns, Color::Hex(0xF2EFEA));
  Round(listObj, 32);
  auto* list = listObj->GetComponent<ScrollList>();
  // Two gaps of 30 and 28 at each side leave 900 - 60 - 56 = 784 for three cells, about 261 each.
  // 10000 levels make 3334 rows, the last with a single cell, which is why cells are recycled and
  // not built per level.
  list->spacing = {kCellSpacing, kCellSpacing};
  list->paddingTop = list->paddingBottom = 28;
  list->paddingLeft = list->paddingRight = 28;

  auto* popup = root->AddComponent<PopupListLevel>();
  popup->_recyclableScrollRect = list;
  popup->levelCount = kLevelCount;
  popup->openScrollOffset = kOpenScrollOffset;
  popup->rowsAboveCurrent = kRowsAboveCurrent;
  popup->prefabCell = Prefab{"ButtonLevelController", BuildLevelCell};

  // The go-to-level field stays hidden until the cheat panel opens it.
  GameObject* field = Named(UI::CreateInputField(p.panel, "inputLevel", "Level number", AnchorPreset::TopLeft, {50, 1246},
                                                 {560, 84}, 40, 5));
  Round(field, 28);
  ui.inputLevel = field->GetComponent<InputField>();
  UI::ButtonStyle go = UI::PrimaryButton();
  go.fontSize = 40;
  // A child of the field, so it appears and hides with it; the offset puts it 30 past the field's
  // right edge.
  UI::CreateButton(field, "GoToLevel", "GO", AnchorPreset::MiddleRight, {270, 0}, {240, 84}, go, [&ui] { ui.GoToLevel(); });
  field->SetActive(false);

  UI::CreateButton(p.panel, "OnClickBackToCurrentLevel", "CURRENT LEVEL", AnchorPreset::BottomCenter, {0, -50}, {520, 116},
                   UI::PrimaryButton(), [popup] { popup->OnClickBackToCurrentLevel(); });
  ui.levelListCount = kLevelCount;
}

// The two ways into the list: the HUD button and a row in the settings.
void BuildListButtons(UIManager& ui) {
  // The level label's parent serves as the HUD group. Without a label there is no HUD button; with
  // one, the button is also listed in boardClearOf.
  GameObject* hud = ui.textLevel ? ui.textLevel->gameObject->transform.parent()->gameObject : nullptr;
  if (hud)
    ui.boardClearOf.push_back(RoundButton(hud, "ButtonListLevel", "\u2630", AnchorPreset::TopLeft, {48, 184}, 110,
                                          kMenuButton, [&ui] { ui.ButtonListLevel(); }));
  GameObject* settings = ui.uiSetting ? ui.uiSetting->FindChild("panel") : nullptr;
  auto* popup = ui.popupListLevel ? ui.popupListLevel->GetComponent<PopupListLevel>() : nullptr;
  if (settings && popup) {
    GameObject* setting = ui.uiSetting;
    GameObject* row = UI::CreateButton(settings, "ButtonListLevelInSetting", "", AnchorPreset::TopCenter, {0, 620}, {640, 110},
                                       UI::SecondaryButton(), [setting, popup] {
                                         // The settings close first, unlike with the Controls row,
                                         // so they are not waiting under the list when it closes.
                                         setting->SetActive(false);
                                         popup->ButtonListLevel();
                                       });
    UI::CreateText(row, "label", "Levels", AnchorPreset::MiddleLeft, {40, 0}, {360, 80}, 44, kInk, TextAlign::Left, true);
    UI::CreateText(row, "icon", "\u2630", AnchorPreset::MiddleRight, {-40, 0}, {90, 80}, 48, kMuted, TextAlign::Center, true);
  }
}

void BuildSpecialOffer(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupSpecialLevelPlay", "", {860, 1060}, BoardTaps::Kept);
  ui.popupSpecialLevelPlay = p.root;
  ui.textSpecialLevel = TextOf(UI::CreateText(p.panel, "textSpecialLevel", "SPECIAL LEVEL", AnchorPreset::TopCenter, {0, 60},
                                              {780, 96}, 72, kSpecial, TextAlign::Center, true));
  ui.textSpecialLevel->autoShrink = true;
  // Painted back to front: a faint shadow a little lower, the gradient disc, then a see-through
  // rim. At 300 wide the rim runs from radius 123 to 141. The fixed opacities are multiplied by
  // `a`, so shadow and rim fade with the popup.
  GameObject* badge = UI::CreateSprite(p.panel, "badge", AnchorPreset::TopCenter, {0, 190}, {300, 300}, [](Renderer& r, Rect rc, float a) {
    const Vec2 c = rc.Center();
    Draw::Ellipse(r, {c.x, c.y + rc.h * 0.05f}, {rc.w * 0.5f, rc.h * 0.48f}, Color{0, 0, 0, 0.12f * a}, 48);
    Draw::GradientEllipse(r, c, {rc.w * 0.47f, rc.h * 0.47f}, Color::Hex(0xE45BC2, a), Color::Hex(0x8A1C9E, a), 48);
    Draw::EllipseRing(r, c, {rc.w * 0.47f, rc.h * 0.47f}, {rc.w * 0.41f, rc.h * 0.41f}, Color{1, 1, 1, 0.35f * a}, 48);
  });
  GameObject* star = UI::CreateText(badge, "star", "\u2605", AnchorPreset::StretchAll, {0, -6}, {0, 0}, 170, Color::Hex(0xFFD43B),
                                    TextAlign::Center, true);
  if (auto* t = TextOf(star)) {
    t->outlineColor = Color::Hex(0xB8860B);
    t->outlineWidth = 3;
  }
  UI::CreateText(p.panel, "body", "A bonus puzzle has appeared!\nCan you crack it?", AnchorPreset::TopCenter, {0, 530}, {760, 130},
                 40, kInk, TextAlign::Center, false);
  UI::ButtonStyle play = UI::PrimaryButton();
  play.fontSize = 56;
  UI::CreateButton(p.panel, "OnClickPlaySpecialLevel", "PLAY", AnchorPreset::TopCenter, {0, 700}, {560, 140}, play,
                   [&ui] { ui.OnClickPlaySpecialLevel(); });
  UI::ButtonStyle skip = UI::SecondaryButton();
  skip.edge = 0;
  skip.fill = Color{1, 1, 1, 0};
  skip.outlineWidth = 0;
  skip.label = kMuted;
  skip.fontSize = 40;
  UI::CreateButton(p.panel, "OnClickSkipSpecialLevel", "No, thanks", AnchorPreset::TopCenter, {0, 870}, {400, 100}, skip,
                   [&ui] { ui.OnClickSkipSpecialLevel(); });
}

// Asks before a special level is left. QUIT is passed to the manager; KEEP PLAYING just hides this
// popup and changes nothing else. The buttons, 340 wide at -190 and 190, leave 40 between them.
void BuildSpecialQuit(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupSpecialLevelQuit", "QUIT SPECIAL LEVEL?", {860, 700}, BoardTaps::Kept);
  ui.popupSpecialLevelQuit = p.root;
  GameObject* root = p.root;
  UI::CreateText(p.panel, "body", "You will go back to your levels\nand this bonus puzzle will be gone.", AnchorPreset::TopCenter,
                 {0, 190}, {760, 140}, 38, kInk, TextAlign::Center, false);
  UI::ButtonStyle quit = UI::PrimaryButton();
  quit.fill = kRed;
  UI::CreateButton(p.panel, "OnClickQuitSpecialLevel", "QUIT", AnchorPreset::BottomCenter, {-190, -70}, {340, 124}, quit,
                   [&ui] { ui.OnClickQuitSpecialLevel(); });
  UI::CreateButton(p.panel, "ButtonKeepPlaying", "KEEP PLAYING", AnchorPreset::BottomCenter, {190, -70}, {340, 124},
                   UI::PrimaryButton(), [root] { root->SetActive(false); });
}

// The keypad panel, made on its own canvas each time the hidden target asks.
GameObject* BuildCheatPanel() {
  // Not a MakePopup popup, so what that would have set up is done by hand: the board blocking is
  // declared, here off, the dim is laid under the panel and the HUD guard is added at the end.
  GameObject* root = Named(UI::CreateCanvas("CheatManager", kCheatUiOrder));
  BoardBlocker::Declare(root, false);
  CanvasScalerMatch::Attach(root);
  GameObject* dim = UI::CreateOverlay(root, "dim");
  GameObject* panel = UI::CreatePanel(dim, "panel", AnchorPreset::MiddleCenter, {0, 0}, {780, 1240}, Color{1, 1, 1, 0.96f}, 40);
  panel->GetComponent<Image>()->SetShadow({0, 14}, Color{0, 0, 0, 0.22f});
  UI::CreateText(panel, "title", "TEST MODE", AnchorPreset::TopCenter, {0, 50}, {600, 80}, 56, kInk, TextAlign::Center, true);
  UI::CreateText(panel, "hint", "Enter pass code", AnchorPreset::TopCenter, {0, 128}, {600, 50}, 32, kMuted);
  GameObject* display = UI::CreatePanel(panel, "display", AnchorPreset::TopCenter, {0, 196}, {620, 120}, Color::Hex(0xF2EFEA), 28);
  display->GetComponent<Image>()->SetOutline(3, Color::Hex(0xD9DCE2));
  auto* cheat = root->AddComponent<CheatManager>();
  GameObject* shown = UI::CreateText(display, "textPass", "", AnchorPreset::StretchAll, {0, 0}, {-40, 0}, 60, kInk,
                                     TextAlign::Center, true);
  cheat->textPass = TextOf(shown);
  cheat->textPass->autoShrink = true;
  cheat->revealSeconds = 1.f;  // long enough to see which key counted

  // The empty strings leave the bottom corners free for backspace and OK, added after the loop.
  const char* keys[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"", "0", ""}};
  const float size = 170, gap = 36;
  UI::ButtonStyle key = UI::SecondaryButton();
  key.fontSize = 64;
  key.radius = size * 0.5f;
  key.outlineWidth = 3;
  key.outline = Color::Hex(0xE1E4EA);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      // Keys step by 170 + 36 = 206: columns at -206, 0 and 206, rows at 360, 566, 772 and 978.
      // The last row ends at 1148, inside the 1240 high panel. Backspace and OK repeat the sum for
      // row 3, so a change here has to be made there too.
      const Vec2 pos{(col - 1) * (size + gap), 360 + row * (size + gap)};
      const std::string name = keys[row][col];
      if (!name.empty()) {
        // The digit is given to the key just as its object's name; the label starts empty and
        // NumpadController is passed nothing, so the name has to stay the digit.
        GameObject* k = UI::CreateButton(panel, name, "", AnchorPreset::TopCenter, pos, {size, size}, key);
        UI::CreateText(k, "Text", "", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 64, kInk, TextAlign::Center, true);
        k->AddComponent<NumpadController>();
      }
    }
  UI::ButtonStyle back = key;
  back.fill = Color::Hex(0xFFE3E1);
  back.label = kRed;
  back.outline = Color::Hex(0xF7C6C2);
  back.fontSize = 58;
  UI::CreateButton(panel, "OnClickBackspace", "\u2190", AnchorPreset::TopCenter, {-(size + gap), 360 + 3 * (size + gap)},
                   {size, size}, back, [cheat] { cheat->OnClickBackspace(); });
  UI::ButtonStyle ok = UI::PrimaryButton();
  ok.radius = size * 0.5f;
  ok.fontSize = 52;
  UI::CreateButton(panel, "OnClickOK", "OK", AnchorPreset::TopCenter, {size + gap, 360 + 3 * (size + gap)}, {size, size}, ok,
                   [cheat] { cheat->OnClickOK(); });
  UI::CreateButton(panel, "CheatManagerClose", "\u2715", AnchorPreset::TopRight, {-24, 24}, {90, 90}, UI::SecondaryButton(),
                   [cheat] { cheat->OnClickClose(); });
  // The guard sits on the dim and finds the HUD's controls through UIManager, since they are on
  // another canvas.
  GuardHud(dim, panel);
  return root;
}

// Gives the manager the tap gap and count, and lays the hidden target over the level label. The
// target keeps no count of its own: a tap just calls OnClickCheat.
void BuildCheatEntry(UIManager& ui) {
  ui.cheatTapGap = kCheatTapGap;
  ui.cheatTapCount = kCheatTapCount;
  // The hidden target: the level label itself.
  if (ui.textLevel) {
    GameObject* target = UI::CreatePanel(ui.textLevel->gameObject, "OnClickCheat", AnchorPreset::StretchAll, {0, 0}, {0, 0},
                                         Color{1, 1, 1, 0});
    auto* button = target->AddComponent<Button>();
    button->transition = ButtonTransition::None;
    button->navigable = false;  // a tester's secret, not a control the focus should show
    button->AddListener([&ui] { ui.OnClickCheat(); });
  }
  // Registers just the builder; no panel is made until the prefab is used.
  DeviReruvud::Ensure()->prefabCheat = Prefab{"CheatManager", BuildCheatPanel};
}
}  // namespace

// The list comes before its buttons, since the settings row looks up the component on
// ui.popupListLevel. `ui.textLevel` and `ui.uiSetting` must already be set: where one is null, the
// entries that hang on it are skipped without a message.
void BuildListScreens(UIManager& ui, GameObject* canvas) {
  BuildLevelList(ui, canvas);
  BuildSpecialOffer(ui, canvas);
  BuildSpecialQuit(ui, canvas);
  BuildListButtons(ui);
  BuildCheatEntry(ui);
}
}  // namespace Scenes
