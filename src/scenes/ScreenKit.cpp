#include "scenes/ScreenKit.hpp"
#include "scenes/ScreenBuilders.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/HudScale.hpp"
#include "ui/UIManager.hpp"
#include "ui/MessagePlacement.hpp"

namespace ScreenKit {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// How many popups hide a HUD control, and its look before the first did:
// kept on the control itself, so nothing points at it from outside.
class HiddenUnderPopups : public Component {
 public:
  int count = 0;
  float alpha = 1;
};

// The controls of the game's HUD, shown or not: the children of its groups
// on the game canvas (where the UI manager has it; else `own`, the popup's).
std::vector<GameObject*> HudControls(Transform* own) {
  Transform* canvas = own;
  if (UIManager::instance && UIManager::instance->uiStart) canvas = UIManager::instance->uiStart->transform.parent();
  std::vector<GameObject*> out;
  if (!canvas) return out;
  const HudScale* scale = canvas->gameObject->GetComponent<HudScale>();
  for (auto* ch : canvas->children()) {
    const std::string& group = ch->gameObject->name;
    if (group != "hud" && group != "boosterBar" && group != "uiStart" && group != "uiPlaying") continue;
    for (auto* item : ch->children()) {
      if (!RectTransform::Of(item->gameObject)) continue;
      if (!scale || !scale->IsCornerGroup(item)) {
        out.push_back(item->gameObject);
        continue;
      }
      for (auto* control : item->children())  // the HUD's corner groups hold its controls
        if (RectTransform::Of(control->gameObject)) out.push_back(control->gameObject);
    }
  }
  return out;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// While its popup is up, a HUD control the panel covers only in part is
// hidden, so no torn piece of it (a pink "OP" of SHOP, the side of SKINS)
// peeks out beside the panel, whichever canvas the popup draws on. Looked at
// again each frame: the HUD and the window's shape may change under it. The
// panel counts at its full size (it pops in from smaller and a little
// larger) and where it comes to rest (a panel sliding in waits for that).
class TornHudGuard : public Component {
 public:
  GameObject* panel = nullptr;
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void OnDisable() override {
    // Found again by name: the HUD may have been rebuilt meanwhile.
    for (GameObject* item : HudControls(gameObject->transform.parent()))
      if (Listed(hidden_, item->name)) Unhide(item);
    hidden_.clear();
  }

 private:
  void Refresh() {
    auto* rt = RectTransform::Of(panel);
    if (!rt || Tweens::CountOf(rt) > 0) return;
    // A popup faded out to nothing covers nothing.
    const bool shown = CanvasGroup::AlphaFor(panel) > 0.01f;
    // Screen rects cost a walk up the hierarchy: worked out only where they decide.
    const Rect covered = shown ? FullSize(rt->GetScreenRect(), panel->transform.localScale) : Rect{};
    std::vector<std::string> torn;
    for (GameObject* item : HudControls(gameObject->transform.parent())) {
      const bool was = Listed(hidden_, item->name);
      const bool tears = shown && item->activeSelf() && Tears(RectTransform::Of(item)->GetScreenRect(), covered);
      if (tears) torn.push_back(item->name);
      if (tears && !was) Hide(item);
      if (!tears && was) Unhide(item);
    }
    hidden_ = std::move(torn);
  }
  static bool Tears(const Rect& r, const Rect& covered) { return Overlaps(r, covered) && !Inside(r, covered); }
  static Rect FullSize(Rect r, Vec3 scale) {
    if (scale.x <= 0 || scale.y <= 0) return r;
    const Vec2 c = r.Center();
    const float w = r.w / scale.x, h = r.h / scale.y;
    return Rect{c.x - w / 2, c.y - h / 2, w, h};
  }
  static void Hide(GameObject* item) {
    auto* g = item->GetComponent<CanvasGroup>();
    if (!g) g = item->AddComponent<CanvasGroup>();
    auto* mark = item->GetComponent<HiddenUnderPopups>();
    if (!mark) mark = item->AddComponent<HiddenUnderPopups>();
    if (mark->count++ == 0) mark->alpha = g->alpha;
    g->alpha = 0;
  }
  static void Unhide(GameObject* item) {
    auto* mark = item->GetComponent<HiddenUnderPopups>();
    auto* g = item->GetComponent<CanvasGroup>();
    if (!mark || !g || mark->count <= 0) return;
    if (--mark->count == 0) g->alpha = mark->alpha;
  }
  std::vector<std::string> hidden_;
};

// Plays the pop-in each time the popup is shown.
class PopInOnEnable : public Component {
 public:
  GameObject* panel = nullptr;
  void OnEnable() override {
    if (!panel) return;
    Tweens::KillTweensOf(&panel->transform);
    panel->transform.localScale = {0.9f, 0.9f, 1};
    DOScale(panel->transform, 1.f, 0.25f).SetEase(Ease::OutBack);
    if (auto* g = gameObject->GetComponent<CanvasGroup>()) {
      g->alpha = 0;
      DOFade(*g, 1.f, 0.25f);
    }
  }
};
}  // namespace

GameObject* Named(GameObject* g) {
  if (g) g->tag = "Screen";
  return g;
}

Popup MakePopup(GameObject* canvas, const std::string& field, const std::string& title, Vec2 panelSize, BoardTaps board) {
  Popup p;
  p.root = Named(UI::CreateOverlay(canvas, field));
  BoardBlocker::Declare(p.root, board == BoardTaps::Blocked);
  p.root->AddComponent<CanvasGroup>();
  p.root->AddComponent<CachedBackdrop>();  // what is behind the dim is one copy while the popup is open
  p.panel = UI::CreatePanel(p.root, "panel", AnchorPreset::MiddleCenter, {0, -40}, panelSize, kWhite, 40);
  if (auto* img = p.panel->GetComponent<Image>()) {
    img->shadow = true;
    img->shadowColor = Color{0, 0, 0, 0.22f};
    img->shadowOffset = {0, 14};
  }
  if (!title.empty())
    UI::CreateText(p.panel, "title", title, AnchorPreset::TopCenter, {0, 56}, {panelSize.x - 80, 90}, 64,
                   Color::Hex(0x2B2F3A), TextAlign::Center, true);
  GuardHud(p.root, p.panel);
  p.root->AddComponent<PopInOnEnable>()->panel = p.panel;
  p.root->SetActive(false);
  return p;
}

GameObject* RoundButton(GameObject* parent, const std::string& name, const std::string& glyph, AnchorPreset preset,
                        Vec2 pos, float size, Color fill, std::function<void()> onClick) {
  UI::ButtonStyle style = UI::PrimaryButton();
  style.fill = fill;
  style.radius = size * 0.5f;
  style.fontSize = size * 0.48f;
  style.edge = 6;
  return UI::CreateButton(parent, name, glyph, preset, pos, {size, size}, style, std::move(onClick));
}

Text* CountBadge(GameObject* button, const std::string& name) {
  GameObject* badge = UI::CreatePanel(button, name + "Badge", AnchorPreset::TopRight, {-4, -4}, {58, 58}, Color::Hex(0xE8403A), 29);
  OverlapAllowed::Declare(badge, {button->name});  // it sits on its button's corner
  GameObject* t = UI::CreateText(badge, name, "0", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 32, Color{1, 1, 1, 1},
                                 TextAlign::Center, true);
  return t->GetComponent<Text>();
}

GameObject* AdBadge(GameObject* button, const std::string& name, bool outside) {
  const Vec2 corner = outside ? Vec2{24, -26} : Vec2{-4, -4};  // outside: up and out past the corner
  GameObject* badge = UI::CreateSprite(button, name, AnchorPreset::TopRight, corner, {58, 58}, [](Renderer& r, Rect rc, float a) {
    Draw::Ellipse(r, rc.Center(), {rc.w * 0.5f, rc.h * 0.5f}, Color::Hex(0xFF9226, a), 24);
    Vec2 c = rc.Center();
    float s = rc.w * 0.22f;
    Draw::Triangle(r, {c.x - s * 0.7f, c.y - s}, {c.x - s * 0.7f, c.y + s}, {c.x + s, c.y}, Color{1, 1, 1, a});
  });
  OverlapAllowed::Declare(badge, {button->name});
  return badge;
}

void GuardHud(GameObject* root, GameObject* panel) {
  if (root && panel) root->AddComponent<TornHudGuard>()->panel = panel;
}

void PopIn(GameObject* root) {
  if (root) root->SetActive(true);
}
void StyleMessage(Text& t) {
  t.fontSize = kMessageFont;
  t.bold = true;
  t.wordWrap = false;
  t.autoShrink = true;
  t.backdropColor = kMessagePill;
  t.backdropPadding = kMessagePadding;
  t.gameObject->tag = MessagePlacement::kTag;
  if (auto* rt = RectTransform::Of(t.gameObject)) rt->sizeDelta = {kMessageWidth, kMessageFont * 2};
}
}  // namespace ScreenKit

namespace Scenes {
void BuildPlainPopup(GameObject*& field, GameObject* canvas, const char* name, const char* title, ScreenKit::BoardTaps board) {
  ScreenKit::Popup p = ScreenKit::MakePopup(canvas, name, title, {860, 1100}, board);
  field = p.root;
  GameObject* root = p.root;
  UI::CreateButton(p.panel, std::string(name) + "Close", "\u2715", AnchorPreset::TopRight, {-24, 24}, {90, 90},
                   UI::SecondaryButton(), [root] { root->SetActive(false); });
}
}  // namespace Scenes
