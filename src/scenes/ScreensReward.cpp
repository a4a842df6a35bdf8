// Booster offer, free diamonds, the in-game reward button, the diamond
// counter shown over popups, and the login day counter.
#include "engine/tween.hpp"
#include "engine/ui/ui.hpp"
#include "profile/Database.hpp"
#include "scenes/RewardArt.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/BoosterOffer.hpp"
#include "ui/ItemFreeGem.hpp"
#include "ui/UILogin7Day.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;

// Editor values of the reward button.
constexpr float kRewardButtonPop = 0.35f;
constexpr float kRewardButtonExit = 0.4f;
// Used for both the peak of the pulse and the button's resting position, so a change here keeps
// the left edge on the margin.
constexpr float kRewardButtonPulse = 1.08f;
// A slow swell shows smooth at ten frames a second, six to each 0.6 s half.
constexpr float kRewardButtonPulseFrames = 10;
constexpr float kRewardButtonSize = 160;
constexpr float kSafeMargin = 48;
// Sizes the amounts array and the loop over the cells. FreeGemCell centres its row with a fixed
// 1.5, which fits four cells only, so change the two together.
constexpr int kFreeGemSteps = 4;


// Keeps the counter over popups in step with the balance.
class DiamondTopupText : public Component {
 public:
  Text* text = nullptr;
  void Update() override {
    // Polls the balance at each update instead of waiting to be told, so whoever changes the
    // diamonds need not know this label. Without a database the last text stays.
    if (text && Database::instance) text->text = std::to_string(Database::instance->database.diamond);
  }
};

// One booster's offer: title, picture, what it does and the advert button.
GameObject* OfferView(UIManager& ui, GameObject* panel, const BoosterOffer& o) {
  const std::string name = o.view;
  // Stretched over the whole panel, so the offsets of its children are panel coordinates and
  // switching this one object shows or hides the whole offer.
  GameObject* offer = Named(UI::CreateRect(panel, name, AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  UI::CreateText(offer, "title", o.title, AnchorPreset::TopCenter, {0, 56}, {760, 90}, 64, kInk, TextAlign::Center, true);
  UI::CreateSprite(offer, "icon", AnchorPreset::TopCenter, {0, 180}, {240, 240}, RewardArt::BoosterIcon(o.type));
  UI::CreateText(offer, "body", o.body, AnchorPreset::TopCenter, {0, 440}, {720, 100}, 36, kSoftInk);
  UI::ButtonStyle ad = UI::PrimaryButton();
  ad.fill = kOrange;
  // The offer holds a pointer to member that names its field in the reward config. The value is
  // read once, here, so a config changed later does not reach this label.
  const int watched = ui.rewardConfig.*o.watched;
  GameObject* watch = UI::CreateButton(offer, "OnClickWatchFreeItem", "FREE  x" + std::to_string(watched), AnchorPreset::TopCenter,
                                       {0, 580}, {600, 130}, ad, [&ui] { ui.OnClickWatchFreeItem(); });
  AdBadge(watch, name + "Ad");
  return offer;
}

// The buy button of one booster's pack: "x7  ◆ 150".
GameObject* BuyButton(UIManager& ui, GameObject* panel, const BoosterOffer& o) {
  // Neither this callback nor the advert one says which booster is meant: the handler in `ui` has
  // to know which offer is showing.
  GameObject* buy = UI::CreateButton(panel, "OnClickBuyItem", "", AnchorPreset::TopCenter, {0, 740}, {600, 130},
                                     UI::PrimaryButton(), [&ui] { ui.OnClickBuyItem(); });
  Named(buy);
  const int amount = ui.rewardConfig.*o.bought;
  // The pack size comes from the config through the offer's `bought` member, while the price below
  // comes from the offer itself.
  UI::CreateText(buy, std::string(o.view) + "Amount", "x" + std::to_string(amount), AnchorPreset::MiddleLeft, {60, -3}, {160, 80},
                 52, kWhite, TextAlign::Left, true);
  UI::CreateSprite(buy, "diamond", AnchorPreset::MiddleCenter, {40, -3}, {70, 70}, RewardArt::Diamond());
  UI::CreateText(buy, "cost", std::to_string(o.price), AnchorPreset::MiddleCenter, {150, -3}, {160, 80}, 52, kWhite,
                 TextAlign::Left, true);
  return buy;
}

void BuildAddItems(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "popupAddItems", "", {860, 1060}, BoardTaps::Blocked);
  ui.popupAddItems = p.root;
  // One offer shows at a time (the handler picks it): the first until then.
  bool first = true;
  // Each offer names the `ui` fields that receive its two objects. They are separate children of
  // the panel, so they must be switched as a pair, or one booster's text would stand over
  // another's price. The callbacks capture only `ui`, not the offer.
  for (const BoosterOffer& o : BoosterOffers()) {
    ui.*o.offerView = OfferView(ui, p.panel, o);
    ui.*o.buyView = BuyButton(ui, p.panel, o);
    (ui.*o.offerView)->SetActive(first);
    (ui.*o.buyView)->SetActive(first);
    first = false;
  }
  // A clear fill and no edge leave just the label visible, while it remains a full button with its
  // own tap area.
  UI::ButtonStyle plain = UI::SecondaryButton();
  plain.edge = 0;
  plain.fill = Color{1, 1, 1, 0};
  plain.label = kSoftInk;
  plain.fontSize = 36;
  UI::CreateButton(p.panel, "ButtonNoThankPopupItem", "No, thanks", AnchorPreset::BottomCenter, {0, -40}, {400, 90}, plain,
                   [&ui] { ui.ButtonNoThankPopupItem(); });
}

ItemFreeGem* FreeGemCell(GameObject* row, int index, int amount) {
  // Centres four cells, 190 apart, on the row: index 0 to 3 gives -285, -95, 95 and 285. Cells are
  // 176 wide, which leaves gaps of 14 and puts the outer edges at 373, inside the row's half width
  // of 390.
  const float x = (index - 1.5f) * 190;
  GameObject* cell = UI::CreateRect(row, "itemFreeGem" + std::to_string(index), AnchorPreset::TopCenter, {x, 0}, {176, 250});
  // Made before the background and 12 larger each way, so only a gold rim of 6 shows around the
  // cell.
  GameObject* selected = UI::CreatePanel(cell, "imageSelected", AnchorPreset::StretchAll, {0, 0}, {12, 12}, kGold, 40);
  UI::CreatePanel(cell, "bg", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color::Hex(0xF2F5FA), 34);
  UI::CreateSprite(cell, "diamond", AnchorPreset::TopCenter, {0, 36}, {110, 110}, RewardArt::Diamond());
  UI::CreateText(cell, "amount", std::to_string(amount), AnchorPreset::BottomCenter, {0, -30}, {170, 64}, 48, kInk, TextAlign::Center,
                 true);
  // Made after the diamond and the amount so that its white veil pales them. The check mark is its
  // child and comes and goes with it.
  GameObject* claimed = UI::CreatePanel(cell, "imageClaimed", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color{1, 1, 1, 0.72f}, 34);
  UI::CreateSprite(claimed, "check", AnchorPreset::MiddleCenter, {0, 0}, {90, 90}, RewardArt::CheckMark());
  auto* item = cell->AddComponent<ItemFreeGem>();
  item->imageSelected = selected;
  item->imageClaimed = claimed;
  // Both pictures must be assigned by now, since this sets the state the cell starts in.
  item->Normal();
  return item;
}

// Taking the array by reference with its size makes a list of the wrong length a compile error.
void BuildFreeGem(UIManager& ui, GameObject* canvas, const int (&amounts)[kFreeGemSteps]) {
  BuildPlainPopup(ui.popupFreeGem, canvas, "popupFreeGem", "FREE DIAMONDS", BoardTaps::Blocked);
  // The shared builder hands back only the root, so the panel is looked up by name; renaming it
  // there breaks this popup.
  GameObject* panel = ui.popupFreeGem->FindChild("panel");
  UI::CreateText(panel, "body", "Watch an ad for diamonds.\nEach step pays more!", AnchorPreset::TopCenter, {0, 160}, {760, 110}, 36,
                 kSoftInk);
  GameObject* row = UI::CreateRect(panel, "steps", AnchorPreset::TopCenter, {0, 330}, {780, 250});
  // Drops cells left from an earlier build, whose pointers belong to another canvas. The new ones
  // go in by step, so list position and step number agree.
  ui.listItemFreeGem.clear();
  for (int i = 0; i < kFreeGemSteps; ++i) ui.listItemFreeGem.push_back(FreeGemCell(row, i, amounts[i]));
  UI::ButtonStyle ad = UI::PrimaryButton();
  ad.fill = kOrange;
  GameObject* watch = UI::CreateButton(panel, "ButtonWatchAdFreeGem", "WATCH", AnchorPreset::TopCenter, {0, 700}, {600, 140}, ad,
                                       [&ui] { ui.ButtonWatchAdFreeGem(); });
  AdBadge(watch, "freeGemAd");
}

// Needs `ui.uiPlaying` as its parent; the caller checks for it.
void BuildRewardButton(UIManager& ui) {
  GameObject* parent = ui.uiPlaying;  // up only while playing
  UI::ButtonStyle style = UI::PrimaryButton();
  style.fill = kGold;
  style.radius = 80;
  // In the bottom-left corner, across from the start screen's SKINS button:
  // in the middle of the side it covered the back row of two-row boards.
  GameObject* b = UI::CreateButton(parent, "buttonFreeRewarded", "", AnchorPreset::BottomLeft, {60, -kBannerHeight - 410},
                                   {kRewardButtonSize, kRewardButtonSize}, style, [&ui] { ui.ButtonRewardIngame(); });
  ui.buttonFreeRewarded = Named(b);
  ui.boardClearOf.push_back(b);
  // Moving the pivot from the corner to the middle would shift the button, so the position is set
  // again. Across, 48 + 160 * 1.08 / 2 = 134.4: the left edge rests at 54.4 and reaches 48 at the
  // peak. Down, -410 becomes -490, half the size further up, so the bottom edge stays where it
  // was.
  if (auto* rt = RectTransform::Of(b)) {
    rt->pivot = {0.5f, 0.5f};  // pops from its middle
    // Its left edge on the safe margin at the top of its pulse.
    rt->anchoredPosition = {kSafeMargin + kRewardButtonSize * kRewardButtonPulse / 2, -kBannerHeight - 490};
  }
  GameObject* icon = UI::CreateSprite(b, "freeRewarded_Item", AnchorPreset::MiddleCenter, {0, -14}, {96, 96}, RewardArt::Diamond());
  ui.freeRewarded_Item = icon->GetComponent<Image>();
  GameObject* pill = UI::CreatePanel(b, "pill", AnchorPreset::BottomCenter, {0, 22}, {130, 52}, Color::Hex(0xE8403A), 26);
  ui.freeRewarded_Text = TextOf(UI::CreateText(pill, "freeRewarded_Text", "+20", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 34, kWhite,
                                               TextAlign::Center, true));
  AdBadge(b, "rewardIngameAd");
  // Each entry pairs a picture with its drawn size. The first matches the diamond the icon was
  // created with.
  ui.freeRewarded_ListIcon = {{RewardArt::Diamond(), {96, 96}}, {RewardArt::RollBackIcon(), {104, 104}},
                              {RewardArt::AddStickIcon(), {104, 104}}};
  auto* anim = b->AddComponent<Animator>();
  Transform* tf = &b->transform;
  // Older tweens go first, because the endless pulse of an earlier showing would fight over the
  // same scale. Depth stays 1 while width and height grow from 0. The pulse starts only when the
  // pop completes, and the state returns the pop alone, so the endless loop is not part of the
  // tween the animator receives.
  anim->AddState(ui.freeRewarded_Show, [tf] {
    Tweens::KillTweensOf(tf);
    tf->localScale = Vec3{0, 0, 1};
    return DOScale(*tf, 1.f, kRewardButtonPop).SetEase(Ease::OutBack).OnComplete([tf] {
      DOScale(*tf, Vec3{kRewardButtonPulse, kRewardButtonPulse, 1}, 0.6f)
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo)
          .SetFrameRate(kRewardButtonPulseFrames);
    });
  });
  // Stopping the pulse first lets the button shrink from whatever size it has at that moment.
  anim->AddState(ui.freeRewarded_Hide, [tf] {
    Tweens::KillTweensOf(tf);
    return DOScale(*tf, 0.f, kRewardButtonExit).SetEase(Ease::InBack);
  });
  anim->defaultState = ui.freeRewarded_Show;
  ui.freeRewarded_Anim = anim;
  b->SetActive(false);
}

// The diamond counter over popups sits exactly on the HUD's.
void BuildDiamondTopup(UIManager& ui, GameObject* canvas) {
  GameObject* gems = Named(UI::CreatePanel(canvas, "goDiamondTopup", AnchorPreset::TopRight, {-48, 60}, {230, 84}, kWhite, 42));
  if (auto* img = gems->GetComponent<Image>()) img->SetShadow({0, 6}, Color{0, 0, 0, 0.18f});
  // The same glyph as the HUD's counter: opening a popup changes nothing of it but its shadow.
  UI::CreateText(gems, "icon", "\u25C6", AnchorPreset::MiddleLeft, {22, 0}, {60, 60}, 48, kGemGlyph, TextAlign::Center, true);
  // Sits on the counter's own object and writes the balance over the "0" that the label is created
  // with.
  auto* mirror = gems->AddComponent<DiamondTopupText>();
  mirror->text = TextOf(UI::CreateText(gems, "textDiamondTopup", "0", AnchorPreset::MiddleRight, {-26, 0}, {140, 70}, 44, kInk,
                                       TextAlign::Right, true));
  ui.goDiamondTopup = gems;
  gems->SetActive(false);
}
}  // namespace

// Run this after the builders that set `ui.btnFreeGem` and `ui.uiPlaying`: where either is still
// null, its listener or the reward button is left out without a message.
void BuildRewardScreens(UIManager& ui, GameObject* canvas) {
  BuildAddItems(ui, canvas);
  const int amounts[kFreeGemSteps] = {10, 30, 50, 100};
  BuildFreeGem(ui, canvas, amounts);
  if (ui.btnFreeGem)
    if (auto* b = ui.btnFreeGem->GetComponent<Button>()) b->AddListener([&ui] { ui.ButtonFreeGem(); });
  if (ui.uiPlaying) BuildRewardButton(ui);
  BuildDiamondTopup(ui, canvas);
  GameObject::Create("UILogin7Day")->AddComponent<UILogin7Day>();
}
}  // namespace Scenes
