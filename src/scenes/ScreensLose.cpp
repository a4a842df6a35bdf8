#include "engine/draw.hpp"
#include "engine/tween.hpp"
#include "profile/Database.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;
const Color kInk = Color::Hex(0x2B2F3A);
const Color kOrange = Color::Hex(0xFF9226);
const Color kWhite{1, 1, 1, 1};
Text* TextOf(GameObject* g) { return g ? g->GetComponent<Text>() : nullptr; }
}  // namespace

void BuildLoseScreens(UIManager& ui, GameObject* canvas) {
  ui.goMask = Named(UI::CreateOverlay(canvas, "goMask", Color{0, 0, 0, 0}));
  ui.goMask->SetActive(false);
  Popup p = MakePopup(canvas, "popupNoMoreMoves", "NO MORE MOVES", {820, 900});
  ui.popupNoMoreMoves = p.root;
  UI::CreateText(p.panel, "body", "Add a stick, skip the level\nor try again.", AnchorPreset::TopCenter, {0, 190}, {700, 140}, 38, kInk);
  UI::ButtonStyle ad = UI::PrimaryButton();
  ad.fill = kOrange;
  GameObject* stick = UI::CreateButton(p.panel, "OnWatchAdsAddExtraStick", "ADD STICK", AnchorPreset::TopCenter, {0, 380}, {560, 120}, ad, {});
  AdBadge(stick, "adStick");
  GameObject* skip = UI::CreateButton(p.panel, "OnWatchAdsSkipLevel", "SKIP LEVEL", AnchorPreset::TopCenter, {0, 530}, {560, 120}, ad, {});
  AdBadge(skip, "adSkip");
  UI::CreateButton(p.panel, "OnClickRetry", "RETRY", AnchorPreset::TopCenter, {0, 680}, {560, 120}, UI::PrimaryButton(),
                   [&ui] { ui.OnClickRetry(); });

  ui.maskItemShuffle = Named(UI::CreateRect(canvas, "maskItemShuffle", AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  GameObject* hint = UI::CreatePanel(ui.maskItemShuffle, "hint", AnchorPreset::TopCenter, {0, 250}, {760, 110}, Color{0, 0, 0, 0.6f}, 55);
  if (auto* img = hint->GetComponent<Image>()) img->raycastTarget = false;
  UI::CreateText(hint, "text", "Tap a stick to shuffle it", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 40, kWhite, TextAlign::Center, true);
  ui.maskItemShuffle->SetActive(false);
}
}  // namespace Scenes
