// The lose flow: the blocker before the no-more-moves popup, the popup, and
// the shuffle overlay.
#include <algorithm>

#include "engine/draw.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/RewardArt.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;

// A wide button with an icon on its left and, for adverts, the play badge.
GameObject* OptionButton(GameObject* panel, const std::string& name, const std::string& label, float y, Color fill,
                         Image::SpriteFn icon, bool advert, std::function<void()> onClick) {
  // Each caller gets its own copy of the primary style with only the fill replaced, so the colour
  // of one option does not leak into the next.
  UI::ButtonStyle style = UI::PrimaryButton();
  style.fill = fill;
  GameObject* b = UI::CreateButton(panel, name, label, AnchorPreset::TopCenter, {0, y}, {620, 130}, style, std::move(onClick));
  if (icon) UI::CreateSprite(b, "icon", AnchorPreset::MiddleLeft, {24, -3}, {96, 96}, std::move(icon));
  if (advert) AdBadge(b, name + "Ad");
  return b;
}

// Fast-forward glyph on a faint disc. Both triangles point right and overlap by 0.04 of the size,
// so they read as one sign. Sizes come from the shorter side, which keeps the disc round in any
// box: at 96 x 96 its radius is about 46. The lambda captures nothing and may outlive this call.
Image::SpriteFn SkipIcon() {
  return [](Renderer& r, Rect rc, float a) {
    const Vec2 c = rc.Center();
    const float s = std::min(rc.w, rc.h);
    Draw::Ellipse(r, c, {s * 0.48f, s * 0.48f}, Color{1, 1, 1, 0.25f * a}, 32);
    const Color w{1, 1, 1, a};
    Draw::Triangle(r, {c.x - s * 0.24f, c.y - s * 0.2f}, {c.x - s * 0.24f, c.y + s * 0.2f}, {c.x + s * 0.02f, c.y}, w);
    Draw::Triangle(r, {c.x - s * 0.02f, c.y - s * 0.2f}, {c.x - s * 0.02f, c.y + s * 0.2f}, {c.x + s * 0.24f, c.y}, w);
  };
}
}  // namespace

// The button callbacks hold `ui` by reference, so it must outlive the canvas built here.
void BuildLoseScreens(UIManager& ui, GameObject* canvas) {
  // Catches taps during the second before the popup.
  ui.goMask = Named(UI::CreateOverlay(canvas, "goMask", Color{0, 0, 0, 0}));
  ui.goMask->SetActive(false);

  // Heights run down from the panel's top: the options fill 560 to 690 and 720 to 850, and RETRY
  // ends at 1030 of 1120. A taller button or another option means moving everything below it.
  Popup p = MakePopup(canvas, "popupNoMoreMoves", "NO MORE MOVES", {860, 1120}, BoardTaps::Blocked);
  ui.popupNoMoreMoves = p.root;
  UI::CreateSprite(p.panel, "stuckBoard", AnchorPreset::TopCenter, {0, 160}, {360, 240}, RewardArt::StuckBoard());
  UI::CreateText(p.panel, "body", "Every stick is blocked.\nPick a help to keep going!", AnchorPreset::TopCenter, {0, 420},
                 {760, 110}, 36, kSoftInk);
  OptionButton(p.panel, "OnWatchAdsAddExtraStick", "   ADD STICK", 560, kOrange, RewardArt::AddStickIcon(), true,
               [&ui] { ui.OnWatchAdsAddExtraStick(); });
  OptionButton(p.panel, "OnWatchAdsSkipLevel", "   SKIP LEVEL", 720, kBlue, SkipIcon(), true, [&ui] { ui.OnWatchAdsSkipLevel(); });
  UI::CreateButton(p.panel, "OnClickRetry", "RETRY", AnchorPreset::TopCenter, {0, 900}, {620, 130}, UI::SecondaryButton(),
                   [&ui] { ui.OnClickRetry(); });

  // Leaves stick taps through: only the hint blocks nothing.
  ui.maskItemShuffle = Named(UI::CreateRect(canvas, "maskItemShuffle", AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  // Half of the 110 height is taken off so the pill's middle lies on kHintBandY; the radius of 55
  // makes its ends half circles.
  GameObject* hint = UI::CreatePanel(ui.maskItemShuffle, "hint", AnchorPreset::TopCenter, {0, kHintBandY - 55}, {kHintBandWidth, 110},
                                     Color{0, 0, 0, 0.6f}, 55);
  // An image that took raycasts would swallow taps on the sticks under the pill.
  if (auto* img = hint->GetComponent<Image>()) img->raycastTarget = false;
  UI::CreateText(hint, "text", "Tap a stick to shuffle it", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 40, kWhite, TextAlign::Center, true);
  ui.maskItemShuffle->SetActive(false);
}
}  // namespace Scenes
