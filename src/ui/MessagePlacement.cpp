#include "ui/MessagePlacement.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "ui/UIManager.hpp"

namespace MessagePlacement {
namespace {
constexpr float kSeen = 0.02f;       // alpha below which nothing shows
constexpr float kDim = 0.3f;         // a full-screen shape at least this opaque dims what lies under it
constexpr float kPanelShare = 0.1f;  // a shape this large a share of the screen is a background
constexpr float kEmPerChar = 0.62f;  // a bold face's average advance, for a message not drawn yet
constexpr float kSafeMargin = 48;    // canvas units
constexpr float kGapShare = 0.15f;   // of the message's height

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
float OverlapArea(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The ink of a text in its rectangle, from the lines of its last draw.
Rect InkOf(const Text& t, const Rect& rc) {
  const auto& lines = t.LastLines();
  const float px = t.LastPixelSize() > 0 ? t.LastPixelSize() : rc.h;
  size_t longest = 0;
  for (auto& l : lines) longest = std::max(longest, l.size());
  if (lines.empty()) longest = t.text.size();
  const float n = std::max<float>(1, static_cast<float>(lines.size()));
  const float w = std::min(rc.w, kEmPerChar * px * static_cast<float>(longest));
  const float h = std::min(rc.h, px * (1 + t.lineSpacing * (n - 1)));
  const float x = t.alignment == TextAlign::Left    ? rc.x
                  : t.alignment == TextAlign::Right ? rc.x + rc.w - w
                                                    : rc.x + (rc.w - w) / 2;
  return {x, rc.y + (rc.h - h) / 2, w, h};
}

struct Walk {
  Vec2 screen;
  std::vector<Rect> taken;
  bool worldDimmed = false;

  void Visit(const GameObject* g) {
    if (g->isDestroyed() || !g->activeSelf() || g->tag == kTag) return;
    Look(g);
    for (auto* ch : g->transform.children()) Visit(ch->gameObject);
  }

  void Look(const GameObject* g) {
    auto* rt = RectTransform::Of(g);
    if (!rt) return;
    const Rect rc = rt->GetScreenRect(screen);
    if (rc.w <= 0 || rc.h <= 0) return;
    if (auto clip = ScrollList::ClipFor(g, screen); clip && !Overlaps(*clip, rc)) return;
    const float group = CanvasGroup::AlphaFor(g);
    const float area = rc.w * rc.h, whole = screen.x * screen.y;
    auto* button = g->GetComponent<Button>();
    if (auto* img = g->GetComponent<Image>(); img && img->enabled()) {
      const float a = group * img->color.a * img->tint.a;
      const bool full = rc.x <= 1 && rc.y <= 1 && rc.x + rc.w >= screen.x - 1 && rc.y + rc.h >= screen.y - 1;
      if (full && a >= kDim && !button) {
        taken.clear();  // a popup's dim: what lies under it waits
        worldDimmed = true;
      } else if (a > kSeen && area < kPanelShare * whole) {
        taken.push_back(rc);  // an icon, a badge, a cell
      }
    }
    if (auto* t = g->GetComponent<Text>(); t && t->enabled() && !t->text.empty() && group * t->color.a > kSeen)
      taken.push_back(InkOf(*t, rc));
    if (button && button->enabled() && button->interactable && group > kSeen && area < 0.5f * whole)
      taken.push_back(rc);
  }
};

bool Clear(const Rect& box, const std::vector<Rect>& taken) {
  for (const Rect& t : taken)
    if (Overlaps(box, t)) return false;
  return true;
}
}  // namespace

std::vector<Rect> Taken(Vec2 screen) {
  std::vector<const GameObject*> roots;
  for (auto& o : Engine::Objects())
    if (!o->transform.parent() && !o->isDestroyed()) roots.push_back(o.get());
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->uiOrder < b->uiOrder; });
  Walk walk{screen, {}, false};
  for (auto* g : roots) walk.Visit(g);
  if (walk.worldDimmed) return walk.taken;
  // The board and the HUD items that come up by themselves (the timed reward button, the skip button).
  GameManager* gm = GameManager::instance;
  if (gm && Camera::main)
    for (StickManager* s : gm->sticks)
      if (s && s->gameObject->activeInHierarchy()) walk.taken.push_back(s->ScreenBounds(*Camera::main));
  if (UIManager::instance)
    for (const Rect& r : UIManager::instance->BoardBlockers()) walk.taken.push_back(r);
  return walk.taken;
}

Spot Find(Vec2 screen, Vec2 size, Vec2 preferred, float rise, float margin, const std::vector<Rect>& taken) {
  const float left = margin + size.x / 2, right = std::max(left, screen.x - margin - size.x / 2);
  const float top = margin + size.y / 2, bottom = std::max(top, screen.y - margin - size.y / 2);
  const float gap = size.y * kGapShare;  // air between the message and what it keeps clear of
  auto box = [&](Vec2 c, float up) {
    return Rect{c.x - size.x / 2 - gap, c.y - size.y / 2 - up - gap, size.x + 2 * gap, size.y + up + 2 * gap};
  };
  // Centres on a grid over the screen, nearest the wanted point first (a
  // sideways step counts double: messages keep to their column).
  const Vec2 start{std::clamp(preferred.x, left, right), std::clamp(preferred.y, top, bottom)};
  const float stepY = std::max(2.f, size.y / 8), stepX = std::max(4.f, size.y / 2);
  std::vector<Vec2> centres;
  for (float x = left; x <= right + 0.5f; x += stepX) centres.push_back({x, start.y});
  centres.push_back(start);
  std::vector<Vec2> grid;
  for (float y = top; y <= bottom + 0.5f; y += stepY)
    for (const Vec2& c : centres) grid.push_back({c.x, y});
  grid.push_back(start);
  auto cost = [&](const Vec2& c) { return std::abs(c.y - start.y) + 2 * std::abs(c.x - start.x); };
  std::stable_sort(grid.begin(), grid.end(), [&](const Vec2& a, const Vec2& b) { return cost(a) < cost(b); });
  // Clear all the way up.
  for (const Vec2& c : grid)
    if (c.y - rise >= top && Clear(box(c, rise), taken)) return {c, rise};
  // Clear where it starts, rising as far as stays clear.
  std::optional<Spot> best;
  for (const Vec2& c : grid) {
    if (!Clear(box(c, 0), taken)) continue;
    float up = 0;
    while (up + stepY <= rise && c.y - up - stepY >= top && Clear(box(c, up + stepY), taken)) up += stepY;
    if (!best || up > best->rise + stepY) best = Spot{c, up};
  }
  if (best) return *best;
  // Nowhere clear: the spot that covers least.
  float least = -1;
  Spot spot{start, 0};
  for (const Vec2& c : grid) {
    float covered = 0;
    for (const Rect& t : taken) covered += OverlapArea(box(c, 0), t);
    if (least < 0 || covered < least) {
      least = covered;
      spot.centre = c;
    }
  }
  return spot;
}

float Place(GameObject* message, float rise) {
  auto* rt = message ? RectTransform::Of(message) : nullptr;
  auto* text = message ? message->GetComponent<Text>() : nullptr;
  if (!rt || !text) return rise;
  const Vec2 screen = Engine::ScreenSize();
  const float scale = Canvas::MappingFor(message, screen).scale;
  if (scale <= 0) return rise;
  const Rect rc = rt->GetScreenRect(screen);
  const float px = text->fontSize * scale;
  const float inkW = std::min(rc.w, kEmPerChar * px * static_cast<float>(text->text.size()));
  const Vec2 size{inkW + 2 * text->backdropPadding.x * scale, px + 2 * text->backdropPadding.y * scale};
  const Spot spot = Find(screen, size, rc.Center(), rise * scale, kSafeMargin * scale, Taken(screen));
  const Vec2 move = (spot.centre - rc.Center()) * (1 / scale);
  rt->anchoredPosition = rt->anchoredPosition + move;
  return spot.rise / scale;
}
}  // namespace MessagePlacement
