/*
 * Sets up the splash scene: the services that live for the whole run, the loading screen, the
 * no-internet popup and the consent object. BuildSplash is the way in and creates them in that
 * order, so the services exist before the screen and the popup's watcher exists before GDPRScript
 * is given it. The background discs and the logo are drawn by functions from shapes, in
 * proportions of their rectangle. The loading screen only prepares widgets and timings; the Splash
 * component receives them and runs the loading.
 */
#include <cmath>

#include "ads/AdManager.hpp"
#include "ads/AdsManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "analytics/TrackerController.hpp"
#include "board/ColorHop.hpp"
#include "board/HopArt.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/ScreenKit.hpp"
#include "scenes/ScreensServices.hpp"
#include "services/NotificationControl.hpp"
#include "startup/GDPRScript.hpp"
#include "startup/Splash.hpp"
#include "ui/CanvasScalerMatch.hpp"

namespace Scenes {
using namespace ScreenKit;
namespace {
// Editor values of the loading screen.
constexpr float kWaitFirst = 2.f;
// Splash receives the two fill times separately, so the halves of the bar can move at different
// speeds; as set here the first takes 2.5 and the rest 0.5.
constexpr float kFillHalf = 2.5f;
constexpr float kFillRest = 0.5f;
constexpr float kDotStep = 0.4f;
constexpr float kStartAppFallback = 5.f;
constexpr float kStartAppMax = 60.f;

// Soft coloured discs drifting behind the logo.
void DrawBokeh(Renderer& r, Rect rc, float a) {
  struct Dot {
    float x, y, size;
    unsigned rgb;
  };
  // Positions are fractions of the rectangle's width and height, but the size is a fraction of the
  // width alone, which keeps the discs round on any screen shape. In a rectangle of 1000 by 2000
  // the second disc is centred at (860, 320) with a radius of 140.
  static const Dot dots[] = {{0.12f, 0.10f, 0.10f, 0xFF6FB0}, {0.86f, 0.16f, 0.14f, 0x5EC8F8}, {0.20f, 0.44f, 0.07f, 0xFFD43B},
                             {0.90f, 0.50f, 0.09f, 0xB5E05A}, {0.08f, 0.74f, 0.13f, 0xFF9226}, {0.78f, 0.86f, 0.11f, 0x9B6BE0},
                             {0.50f, 0.94f, 0.08f, 0x34A853}, {0.62f, 0.06f, 0.05f, 0xE8403A}};
  for (const Dot& d : dots) {
    float rad = d.size * rc.w;
    Vec2 c{rc.x + d.x * rc.w, rc.y + d.y * rc.h};
    Draw::Ellipse(r, c, {rad, rad}, Color::Hex(d.rgb, 0.22f * a), 40);
    // The smaller second disc overlaps the first and makes the middle denser, which gives a soft
    // edge without a gradient.
    Draw::Ellipse(r, c, {rad * 0.62f, rad * 0.62f}, Color::Hex(d.rgb, 0.18f * a), 32);
  }
}

// The logo: a post with four rings of different colours stacked on it.
void DrawLogo(Renderer& r, Rect rc, float a) {
  const ColorHop colours = ColorHop::Normal();
  const float radius = rc.w * 0.36f;
  // The step is 1.18 times the thickness, so a narrow gap shows between rings. In the 520-wide
  // logo the radius is 187.2, the thickness about 56 and the step about 66.
  const float squash = 0.5f, thickness = radius * 0.3f, step = thickness * 1.18f;
  Vec2 base{rc.x + rc.w * 0.5f, rc.y + rc.h * 0.86f};
  Draw::Ellipse(r, {base.x, base.y + radius * 0.2f}, {radius * 1.25f, radius * 1.25f * squash * 0.8f},
                Color{0, 0, 0, 0.12f * a}, 40);
  Draw::Ellipse(r, base, {radius * 1.15f, radius * 1.15f * squash}, Color::Hex(0xE4D9C9, a), 40);
  Draw::Ellipse(r, {base.x, base.y - radius * 0.08f}, {radius * 1.1f, radius * 1.1f * squash}, Color::Hex(0xF3EDE4, a), 40);
  const float postW = radius * 0.26f, postTop = rc.y + rc.h * 0.08f;
  Draw::RoundedRect(r, {base.x - postW * 0.5f, postTop, postW, base.y - postTop}, postW * 0.5f, Color::Hex(0xF3EDE4, a));
  Draw::Rectangle(r, {base.x + postW * 0.18f, postTop + postW * 0.5f, postW * 0.2f, base.y - postTop - postW},
                  Color::Hex(0xD9CFC0, a));
  const TypeHop order[] = {TypeHop::BLUE2, TypeHop::GREEN2, TypeHop::YELLOW, TypeHop::PINK};
  // The rings are drawn from the bottom up, so each one overlaps the ring below it. Only the
  // lowest casts a shadow, since the others rest on rings and not on the base.
  for (int i = 0; i < 4; ++i) {
    HopDrawParams p;
    p.center = {base.x, base.y - thickness * 0.9f - step * i};
    p.radius = radius;
    p.squash = squash;
    p.thickness = thickness;
    p.alpha = a;
    p.shadow = i == 0;
    HopArt::Draw(r, p, colours.ForType(order[i]).colorHop, order[i]);
  }
}


// The loading screen itself.
Splash* BuildLoadingScreen() {
  GameObject* canvas = UI::CreateCanvas("SplashCanvas", 0);
  CanvasScalerMatch::Attach(canvas);
  GameObject* bg = UI::CreatePanel(canvas, "background", AnchorPreset::StretchAll, {0, 0}, {0, 0}, kWhite);
  bg->GetComponent<Image>()->SetGradient(Color::Hex(0xFFF1DC), Color::Hex(0xFFD3E2));
  UI::CreateSprite(canvas, "bokeh", AnchorPreset::StretchAll, {0, 0}, {0, 0}, DrawBokeh);
  UI::CreateSprite(canvas, "logo", AnchorPreset::TopCenter, {0, 330}, {520, 640}, DrawLogo);

  GameObject* title = UI::CreateText(canvas, "title", "Tintloop", AnchorPreset::TopCenter, {0, 1010}, {1000, 190}, 170,
                                     Color::Hex(0xFF5C8A), TextAlign::Center, true);
  TextOf(title)->outlineColor = kWhite;
  TextOf(title)->outlineWidth = 10;
  UI::CreateText(canvas, "tagline", "Sort the rings. Close the sticks.", AnchorPreset::TopCenter, {0, 1200}, {900, 70}, 40,
                 Color::Hex(0x6B5B73), TextAlign::Center, true);

  GameObject* track = UI::CreatePanel(canvas, "loadingTrack", AnchorPreset::BottomCenter, {0, -330}, {720, 52},
                                      Color{1, 1, 1, 0.75f}, 26);
  track->GetComponent<Image>()->SetOutline(4, Color{1, 1, 1, 1});
  // The bar is 16 units smaller than its track each way, which leaves a border of 8. Its height is
  // 52 - 16 = 36, so the radius of 18 gives fully round ends.
  GameObject* fill = UI::CreatePanel(track, "fillLoading", AnchorPreset::StretchAll, {0, 0}, {-16, -16},
                                     Color::Hex(0x34C46A), 18);
  auto* fillImg = fill->GetComponent<Image>();
  fillImg->SetGradient(Color::Hex(0x5EDC8A), Color::Hex(0x2FAF5E), 18);
  // The image keeps its full size and is revealed from 0 by fillAmount, the value Splash drives
  // through fillLoading.
  fillImg->fillMethod = FillMethod::Horizontal;
  fillImg->fillAmount = 0;
  GameObject* loading = UI::CreateText(canvas, "textLoading", "LOADING", AnchorPreset::BottomCenter, {40, -410}, {300, 70},
                                       44, kInk, TextAlign::Left, true);
  GameObject* version = UI::CreateText(canvas, "textVersion", "", AnchorPreset::BottomCenter, {0, -200}, {700, 50}, 30,
                                       Color::Hex(0x8A7F8E), TextAlign::Center);

  GameObject* go = GameObject::Create("Splash");
  auto* splash = go->AddComponent<Splash>();
  splash->textVersion = TextOf(version);
  splash->fillLoading = fillImg;
  splash->textLoading = TextOf(loading);
  splash->timeWaitFirst = kWaitFirst;
  splash->timeFillHalf = kFillHalf;
  splash->timeFillRest = kFillRest;
  splash->timeDot = kDotStep;
  splash->timeLoadStartAppFallback = kStartAppFallback;
  splash->timeLoadStartAppMax = kStartAppMax;
  return splash;
}

}  // namespace

// Each keeps itself across scene loads.
void BuildRunServices() {
  MatchServiceOverlays();
  // The object survives scene loads, so the check stops a second visit to the splash from creating
  // another one.
  if (!RemoteConfigControl::instance) {
    GameObject* rc = GameObject::Create("RemoteConfigControl");
    rc->AddComponent<RemoteConfigControl>();
    GameObject::DontDestroyOnLoad(rc);
  }
  TrackerController::Instance();
  DeviReruvud::Ensure();
  AdManager::Instance();
  AdsManager::Instance();
  NotificationControl::GetInstance();
}

void BuildSplash() {
  BuildRunServices();
  BuildLoadingScreen();
  // Built before the consent object because GDPRScript needs this pointer in checkInternet.
  InternetConnectionManager* watcher = BuildNoInternetPopup();
  GameObject* gdpr = GameObject::Create("GDPRScript");
  gdpr->AddComponent<GDPRScript>()->checkInternet = watcher;
  BuildKeyNavigation(false);
}
}  // namespace Scenes
