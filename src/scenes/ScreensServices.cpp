/*
 * Builds two popups that live on canvases of their own, the rating prompt and the no-internet
 * notice, with sort orders that place them against the rest of the screen. Each builder lays out
 * the widgets, fills the public fields of a controller component, and points the buttons back at
 * that controller, which runs the popup from then on. The rating prompt is built once and kept,
 * while the no-internet canvas is returned inactive for the caller to wake. Pictures are drawn
 * from shapes by functions handed over as sprites. BuildServiceScreens also sets the aspect of the
 * advert and consent overlays.
 */
#include "scenes/ScreensServices.hpp"

#include <cmath>

#include "engine/draw.hpp"
#include "engine/ease.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/ScreenKit.hpp"
#include "sdk/ad_network/AdSdk.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/consent.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services/PopupRating.hpp"
#include "services/RateGame.hpp"
#include "startup/TextLoading.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/CanvasScalerMatch.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;
const Color kSoft = Color::Hex(0x5C6373);
constexpr float kPi = 3.14159265f;

// Rating popup: above the game's screens, below the floating texts.
constexpr int kRatingUiOrder = 15000;
constexpr float kRatingCloseDelay = 0.5f;
constexpr float kRatingThanksDelay = 1.f;
// No-internet popup: above everything of the game, below consent and adverts.
constexpr int kInternetUiOrder = 26000;
constexpr float kInternetAnimation = 0.35f;
constexpr float kInternetSlide = 100.f;
constexpr float kInternetOnlineInterval = 15.f;
constexpr float kInternetOfflineInterval = 1.f;
constexpr float kDotStep = 0.4f;

// Pops a popup in each time it is shown. Driven by a routine, not a tween:
// the board clears every tween when it sets up a level, which can be the
// same frame the popup opens in.
class RoutinePopIn : public Component {
 public:
  GameObject* panel = nullptr;
  float seconds = 0.25f;
  // Starts over at each activation, so hiding and showing the object is all it takes to replay the
  // effect.
  void OnEnable() override { StartCoroutine(CoPopIn()); }

 private:
  Routine CoPopIn() {
    auto* group = gameObject->GetComponent<CanvasGroup>();
    // Fades from 0 to 1 while the scale goes from 0.9 to 1, with OutBack carrying it slightly past
    // full size on the way. A duration of 0 skips the loop, so `k` never divides by zero.
    for (float t = 0; t < seconds; t += Time::deltaTime) {
      const float k = t / seconds;
      if (group) group->alpha = k;
      if (panel) panel->transform.localScale = Vec3{1, 1, 1} * (0.9f + 0.1f * Evaluate(Ease::OutBack, k));
      co_await NextFrame{};
    }
    // The loop ends before `k` reaches 1, so the exact end values are set here; otherwise the
    // popup would stay a little transparent and off its size.
    if (group) group->alpha = 1;
    if (panel) panel->transform.localScale = {1, 1, 1};
  }
};

// The popup look of the game's screens: a dim and a white rounded panel.
GameObject* MakeRatingPopup(GameObject* canvas, Vec2 size, GameObject** panelOut) {
  // The group goes on the root because the routine looks for it on its own object; the panel,
  // which alone is scaled, is passed by pointer. The dim therefore fades but does not grow.
  GameObject* root = Named(UI::CreateOverlay(canvas, "PopupRating"));
  BoardBlocker::Declare(root, false);
  root->AddComponent<CanvasGroup>();
  GameObject* panel = UI::CreatePanel(root, "panel", AnchorPreset::MiddleCenter, {0, -40}, size, kWhite, 40);
  if (auto* img = panel->GetComponent<Image>()) img->SetShadow({0, 14}, Color{0, 0, 0, 0.22f});
  root->AddComponent<RoutinePopIn>()->panel = panel;
  GuardHud(root, panel);
  // Starts hidden, so that showing it later passes through OnEnable and plays the pop.
  root->SetActive(false);
  *panelOut = panel;
  return root;
}

// A five-pointed star filling `rc`: a pentagon and its five tips.
void DrawStar(Renderer& r, Rect rc, Color c) {
  // The upper tip reaches a full radius but the lower ones only 0.81 of it, so the centre is moved
  // down to look balanced. In a 150 box the radius is 75 and the shift 6: the star spans from 69
  // above the middle to about 67 below.
  Vec2 o = rc.Center();
  o.y += rc.h * 0.04f;
  const float outer = std::min(rc.w, rc.h) * 0.5f, inner = outer * 0.45f;
  Vec2 tip[5], in[5];
  // Tips start straight up and step by 72 degrees; each inner corner follows its tip by 36.
  for (int i = 0; i < 5; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / 5;
    float b = a + kPi / 5;
    tip[i] = {o.x + outer * std::cos(a), o.y + outer * std::sin(a)};
    in[i] = {o.x + inner * std::cos(b), o.y + inner * std::sin(b)};
  }
  Draw::ConvexPolygon(r, {in[0], in[1], in[2], in[3], in[4]}, c);
  // Tip i stands between inner corners i - 1 and i. Adding 4 modulo 5 steps back by one without
  // going negative: tip 0 uses corners 4 and 0.
  for (int i = 0; i < 5; ++i) Draw::Triangle(r, in[(i + 4) % 5], tip[i], in[i], c);
}

// `index` counts from 1 to 5, as the handler receives it; the array slot is one less. `rate` is
// captured by reference and must outlive the button.
GameObject* StarButton(GameObject* parent, RateGame& rate, int index, float x) {
  UI::ButtonStyle style;
  style.fill = Color{1, 1, 1, 0};
  style.edge = 0;
  GameObject* b = UI::CreateButton(parent, "ButtonStar" + std::to_string(index), "", AnchorPreset::TopCenter, {x, 470},
                                   {150, 150}, style, [&rate, index] { rate.ButtonStar(index); });
  // Created without a picture, because the drawing function needs the image pointer that only
  // exists afterwards.
  GameObject* pic = UI::CreateSprite(b, "star", AnchorPreset::StretchAll, {0, 0}, {0, 0}, {});
  auto* img = pic->GetComponent<Image>();
  img->color = rate.starFail;
  // The colour is read at each draw, so recolouring a star takes only a write to `img->color`. The
  // first star is a faint shadow, 8 smaller and about 6 lower; the second covers it.
  img->SetSprite([img](Renderer& r, Rect rc, float a) {
    DrawStar(r, {rc.x + 4, rc.y + 10, rc.w - 8, rc.h - 8}, Color{0.55f, 0.4f, 0.05f, 0.18f * a});
    DrawStar(r, rc, img->color.WithAlpha(img->color.a * a));
  });
  rate.star[index - 1] = img;
  return b;
}

// A round badge with a heart: the face of the rating prompt.
void DrawHeartBadge(Renderer& r, Rect rc, float a) {
  // Two circles and a triangle in the same pink merge into a heart. In the 200 badge `s` is 42:
  // the circles reach 49 to each side and overlap by 3 in the middle, and the triangle's top edge,
  // 47 to each side, hides between them. The radius comes from the width alone, so the box should
  // be square.
  Vec2 c = rc.Center();
  float R = rc.w * 0.5f;
  Draw::Ellipse(r, c, {R, R}, Color::Hex(0xFFE4EC, a), 48);
  float s = R * 0.42f;
  Draw::Ellipse(r, {c.x - s * 0.55f, c.y - s * 0.25f}, {s * 0.62f, s * 0.62f}, Color::Hex(0xFF5C8A, a), 32);
  Draw::Ellipse(r, {c.x + s * 0.55f, c.y - s * 0.25f}, {s * 0.62f, s * 0.62f}, Color::Hex(0xFF5C8A, a), 32);
  Draw::Triangle(r, {c.x - s * 1.13f, c.y - s * 0.05f}, {c.x + s * 1.13f, c.y - s * 0.05f}, {c.x, c.y + s * 1.15f},
                 Color::Hex(0xFF5C8A, a));
  Draw::Ellipse(r, {c.x - s * 0.7f, c.y - s * 0.45f}, {s * 0.18f, s * 0.12f}, Color{1, 1, 1, 0.7f * a}, 16);
}

// Wi-fi arcs crossed out.
void DrawNoWifi(Renderer& r, Rect rc, float a) {
  Vec2 c = rc.Center();
  float R = rc.w * 0.5f;
  Draw::Ellipse(r, c, {R, R}, Color::Hex(0xFFE9E2, a), 48);
  Color ink = Color::Hex(0x8E97A8, a);
  Vec2 base{c.x, c.y + R * 0.42f};
  const float width = R * 0.12f;
  // Each arc is a dense row of dots: round ends and no seams.
  for (int k = 1; k <= 3; ++k) {
    // Radius and dot count both grow with k, so the spacing is equal in all three arcs. In a 230
    // box the dots are about 2 apart and 14 wide, so they overlap into a solid stroke.
    const float rad = R * 0.24f * k;
    const int steps = 24 * k;
    for (int i = 0; i <= steps; ++i) {
      // Sweeps from about -140 to -40 degrees, even on both sides of straight up.
      const float ang = -kPi * 0.78f + (kPi * 0.56f) * i / steps;
      Draw::Ellipse(r, {base.x + rad * std::cos(ang), base.y + rad * std::sin(ang)}, {width * 0.5f, width * 0.5f}, ink, 12);
    }
  }
  Draw::Ellipse(r, base, {width * 0.85f, width * 0.85f}, ink, 16);
  // Drawn last so the red bar crosses over the arcs.
  Draw::Line(r, {c.x - R * 0.5f, c.y - R * 0.5f}, {c.x + R * 0.5f, c.y + R * 0.5f}, width * 1.1f,
             Color::Hex(0xE8403A, a));
}
}  // namespace

void MatchServiceOverlays() {
  sdk::AdNetworks::Local().SetOverlayAspect(CanvasScalerMatch::kSquareAspect);
  // Consent comes as a pointer that can be null and is then skipped; the advert network is a
  // reference and needs no test.
  if (auto* consent = sdk::Consent::Local()) consent->SetOverlayAspect(CanvasScalerMatch::kSquareAspect);
}

void BuildServiceScreens() {
  // Stands before the early return, so it runs for every game scene and not just the first.
  MatchServiceOverlays();
  if (RateGame::instance) return;  // made by an earlier game scene; it lives for the run
  GameObject* root = UI::CreateCanvas("RateGame", kRatingUiOrder);
  CanvasScalerMatch::Attach(root);
  auto* rate = root->AddComponent<RateGame>();
  rate->timeCloseAfterStar = kRatingCloseDelay;
  rate->timeThanks = kRatingThanksDelay;

  Popup p;
  // Filled by hand instead of by the shared popup builder, because this root needs the
  // routine-driven pop.
  p.root = MakeRatingPopup(root, {880, 1020}, &p.panel);
  rate->main = p.root;
  p.root->AddComponent<PopupRating>();
  UI::CreateSprite(p.panel, "badge", AnchorPreset::TopCenter, {0, -90}, {200, 200}, DrawHeartBadge);
  UI::CreateText(p.panel, "title", "ENJOYING TINTLOOP?", AnchorPreset::TopCenter, {0, 150}, {800, 90}, 64, kInk,
                 TextAlign::Center, true);
  UI::CreateText(p.panel, "body", "Tap a star to rate the game.\nYour rating helps puzzle fans find us!",
                 AnchorPreset::TopCenter, {0, 260}, {760, 150}, 36, kSoft, TextAlign::Center);
  // Spaces the stars 158 apart around the middle one: 1 to 5 gives -316, -158, 0, 158 and 316. At
  // 150 wide they leave gaps of 8.
  for (int i = 1; i <= 5; ++i) StarButton(p.panel, *rate, i, (i - 3) * 158.f);
  UI::CreateText(p.panel, "hint", "5 stars make our day \u2665", AnchorPreset::TopCenter, {0, 650}, {700, 60}, 32,
                 Color::Hex(0xFF5C8A), TextAlign::Center, true);
  UI::ButtonStyle later = UI::SecondaryButton();
  later.fontSize = 40;
  UI::CreateButton(p.panel, "ButtonCloseRating", "NOT NOW", AnchorPreset::BottomCenter, {0, -80}, {460, 120}, later,
                   [rate] { rate->ButtonClosePopup(); });
}

// The caller has to activate the returned manager's object; nothing here does.
InternetConnectionManager* BuildNoInternetPopup() {
  GameObject* root = UI::CreateCanvas("InternetConnectionManager", kInternetUiOrder);
  CanvasScalerMatch::Attach(root);
  root->SetActive(false);  // woken when consent settles

  GameObject* popupObj = Named(UI::CreateRect(root, "popupNoInternet", AnchorPreset::StretchAll, {0, 0}, {0, 0}));
  BoardBlocker::Declare(popupObj, false);
  // Two nested groups: this outer one becomes the manager's `popup`, the one on `content` its
  // `canvasGroup`, so the two can be set independently.
  auto* popup = popupObj->AddComponent<CanvasGroup>();
  GameObject* content = UI::CreateRect(popupObj, "content", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  auto* fade = content->AddComponent<CanvasGroup>();
  UI::CreateOverlay(content, "dim");
  GameObject* panel = UI::CreatePanel(content, "panel", AnchorPreset::MiddleCenter, {0, -40}, {860, 900}, kWhite, 40);
  if (auto* img = panel->GetComponent<Image>()) img->SetShadow({0, 14}, Color{0, 0, 0, 0.22f});
  UI::CreateSprite(panel, "icon", AnchorPreset::TopCenter, {0, 70}, {230, 230}, DrawNoWifi);
  UI::CreateText(panel, "title", "NO INTERNET", AnchorPreset::TopCenter, {0, 330}, {760, 90}, 64, kInk,
                 TextAlign::Center, true);
  UI::CreateText(panel, "body", "Tintloop needs a connection.\nPlease check your Wi-Fi or mobile data.",
                 AnchorPreset::TopCenter, {0, 440}, {760, 140}, 36, kSoft, TextAlign::Center);
  // Left-aligned, so the words keep their place when the text after them changes length.
  GameObject* waiting = UI::CreateText(panel, "textWaiting", "Waiting for connection", AnchorPreset::TopCenter, {20, 590},
                                       {440, 60}, 32, Color::Hex(0x8E97A8), TextAlign::Left);
  waiting->AddComponent<TextLoading>()->timeDot = kDotStep;
  // Made before the button because the callback copies this pointer. The root is already inactive,
  // and the fields below are filled before the caller can wake it.
  auto* icm = root->AddComponent<InternetConnectionManager>();
  UI::CreateButton(panel, "Retry", "RETRY", AnchorPreset::BottomCenter, {0, -80}, {520, 140}, UI::PrimaryButton(),
                   [icm] { icm->Retry(); });
  GuardHud(popupObj, panel);

  icm->popup = popup;
  icm->canvasGroup = fade;
  // The panel's own rect, not that of `content`: moving it leaves the dim, its sibling, covering
  // the screen.
  icm->rectTransform = RectTransform::Of(panel);
  icm->timeAnimation = kInternetAnimation;
  icm->hiddenOffsetY = kInternetSlide;
  icm->intervalOnline = kInternetOnlineInterval;
  icm->intervalOffline = kInternetOfflineInterval;
  return icm;
}
}  // namespace Scenes
