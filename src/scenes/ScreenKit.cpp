#include "scenes/ScreenKit.hpp"
#include "scenes/ScreenBuilders.hpp"

#include "engine/draw.hpp"
#include "engine/tween.hpp"
#include "ui/BoardBlocker.hpp"
#include "ui/MessagePlacement.hpp"

namespace ScreenKit {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// Plays the pop-in each time the popup is shown. While it is up, a HUD
// control its panel covers only in part is hidden, so no torn piece of it
// (a pink "OP" of SHOP, the top of a booster) peeks out beside the panel.
class PopInOnEnable : public Component {
 public:
  GameObject* panel = nullptr;
  void OnEnable() override {
    if (!panel) return;
    HideTornHud();
    Tweens::KillTweensOf(&panel->transform);
    panel->transform.localScale = {0.9f, 0.9f, 1};
    DOScale(panel->transform, 1.f, 0.25f).SetEase(Ease::OutBack);
    if (auto* g = gameObject->GetComponent<CanvasGroup>()) {
      g->alpha = 0;
      DOFade(*g, 1.f, 0.25f);
    }
  }
  void OnDisable() override {
    for (CanvasGroup* g : hidden_) g->alpha = 1;
    hidden_.clear();
  }

 private:
  void HideTornHud() {
    Transform* canvas = gameObject->transform.parent();
    auto* rt = RectTransform::Of(panel);
    if (!canvas || !rt) return;
    const Rect covered = rt->GetScreenRect();  // at full size: the pop-in starts after this
    for (auto* ch : canvas->children()) {
      const std::string& group = ch->gameObject->name;
      if (group != "hud" && group != "boosterBar" && group != "uiStart" && group != "uiPlaying") continue;
      if (!ch->gameObject->activeSelf()) continue;
      for (auto* item : ch->children()) {
        auto* irt = RectTransform::Of(item->gameObject);
        if (!irt || !item->gameObject->activeSelf()) continue;
        const Rect r = irt->GetScreenRect();
        if (!Overlaps(r, covered) || Inside(r, covered)) continue;
        auto* g = item->gameObject->GetComponent<CanvasGroup>();
        if (!g) g = item->gameObject->AddComponent<CanvasGroup>();
        if (g->alpha <= 0) continue;
        g->alpha = 0;
        hidden_.push_back(g);
      }
    }
  }
  std::vector<CanvasGroup*> hidden_;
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
