/*
 * Keeps one focused button for play without a pointer and draws a ring around it. Candidates
 * rebuilds the reading-order list from the live objects on each call; Step and Move choose a new
 * entry from that list, and Focused checks the stored one again before it is pressed or drawn. All
 * of them share one static state. The ring counts as showing only while both the shown flag and
 * Input::navigating are set, so clearing either one hides it without losing the focus.
 */
#include "engine/ui/ui_focus.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {
struct FocusState {
  const GameObject* focused = nullptr;  // compared only, never followed unless still registered
  bool shown = false;
};
FocusState& F() {
  static FocusState s;
  return s;
}

Rect ScreenRect(const Button* b) {
  const RectTransform* rt = RectTransform::Of(b->gameObject);
  return rt ? rt->GetScreenRect() : Rect{};
}

// Searches by address, so a pointer to a freed object is compared but not followed. An object
// already marked destroyed counts as gone.
bool Registered(const GameObject* g) {
  if (!g) return false;
  for (auto& o : Engine::Objects())
    if (o.get() == g) return !o->isDestroyed();
  return false;
}

int IndexOf(const std::vector<Button*>& list, const GameObject* g) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->gameObject == g) return static_cast<int>(i);
  return -1;
}

// Shows the ring; true when it was already showing on a live button.
bool EnsureShown(const std::vector<Button*>& list) {
  // Taken before the lines below change the state, so the caller learns whether the ring was
  // visible before this key; if not, the key only reveals it.
  const bool was = F().shown && Input::navigating && IndexOf(list, F().focused) >= 0;
  F().shown = true;
  Input::navigating = true;
  // A focus that is still a candidate is kept, so a hidden ring comes back where it was.
  if (IndexOf(list, F().focused) < 0) F().focused = list.empty() ? nullptr : list.front()->gameObject;
  return was;
}
}  // namespace

std::vector<Button*> UIFocus::Candidates() {
  std::vector<Button*> found;
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->navigable || !Button::IsClickable(o.get())) continue;
    const Rect r = ScreenRect(b);
    if (r.w < 1 || r.h < 1) continue;  // shrunk away by its own animation: nothing to see
    found.push_back(b);
  }
  // Sorting by top edge puts the members of a row next to each other, which the single forward
  // scan below relies on.
  std::stable_sort(found.begin(), found.end(), [](Button* a, Button* b) { return ScreenRect(a).y < ScreenRect(b).y; });
  // Rows: a button joins the row when it shares at least half of its height
  // (or of the row's shortest button) with the row's vertical span.
  std::vector<Button*> ordered;
  for (size_t i = 0; i < found.size();) {
    const Rect first = ScreenRect(found[i]);
    float top = first.y, bottom = first.y + first.h, shortest = first.h;
    size_t j = i + 1;
    for (; j < found.size(); ++j) {
      const Rect r = ScreenRect(found[j]);
      const float shared = std::min(bottom, r.y + r.h) - std::max(top, r.y);
      // With heights of 100 and tops at 0, 40 and 100, the second shares 60 with the span 0..100
      // and joins, stretching it to 0..140. The third shares 40, less than 50, and starts the next
      // row.
      if (shared < 0.5f * std::min(shortest, r.h)) break;
      top = std::min(top, r.y);
      bottom = std::max(bottom, r.y + r.h);
      shortest = std::min(shortest, r.h);
    }
    std::vector<Button*> row(found.begin() + static_cast<long>(i), found.begin() + static_cast<long>(j));
    std::stable_sort(row.begin(), row.end(), [](Button* a, Button* b) { return ScreenRect(a).x < ScreenRect(b).x; });
    ordered.insert(ordered.end(), row.begin(), row.end());
    i = j;
  }
  return ordered;
}

Button* UIFocus::Focused() {
  FocusState& s = F();
  if (!s.shown || !Input::navigating) return nullptr;
  // Registered must come first: it keeps IsClickable from being handed a pointer to a freed
  // object.
  if (Registered(s.focused) && Button::IsClickable(s.focused)) return const_cast<GameObject*>(s.focused)->GetComponent<Button>();
  auto list = Candidates();
  s.focused = list.empty() ? nullptr : list.front()->gameObject;
  return list.empty() ? nullptr : list.front();
}

bool UIFocus::Shown() { return Focused() != nullptr; }

void UIFocus::Step(int delta) {
  auto list = Candidates();
  if (list.empty()) return;
  if (!EnsureShown(list)) return;
  const int n = static_cast<int>(list.size());
  const int at = IndexOf(list, F().focused);
  // The second remainder brings negative steps back into range: with 4 buttons, stepping -1 from
  // index 0 gives -1, then 3.
  F().focused = list[static_cast<size_t>(((at + delta) % n + n) % n)]->gameObject;
}

void UIFocus::Move(Vec2 direction) {
  auto list = Candidates();
  if (list.empty()) return;
  if (!EnsureShown(list)) return;
  // EnsureShown returned true, so the focused object is in the list and the index is not -1.
  const Vec2 from = ScreenRect(list[static_cast<size_t>(IndexOf(list, F().focused))]).Center();
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : list) {
    const Vec2 d = ScreenRect(b).Center() - from;
    const float along = d.x * direction.x + d.y * direction.y;
    // Drops the focused button itself, whose distance is 0, and whatever lies beside or behind it.
    if (along <= 1) continue;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Moving right, a button at offset (100, 0) scores 100 and one at (60, 30) scores 120, so the
    // farther but straight one wins.
    const float score = along + 2 * across;  // straight ahead beats diagonal
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (best) F().focused = best->gameObject;
}

void UIFocus::Focus(Button* button) {
  F().focused = button ? button->gameObject : nullptr;
  F().shown = button != nullptr;
  if (button) Input::navigating = true;
}

bool UIFocus::PressFocused() { return Press(Focused()); }

bool UIFocus::Press(Button* button) {
  if (!button || !Button::IsClickable(button->gameObject)) return false;
  Engine::HandleTap(ScreenRect(button).Center(), true);
  return true;
}

// The focused pointer stays, so the next Step or Move can resume from it; Clear forgets it as
// well.
void UIFocus::Hide() { F().shown = false; }

void UIFocus::Clear() { F() = {}; }

void FocusRing::OnRenderUI(RenderContext& ctx) {
  FocusState& s = F();
  // Cheap at rest: nothing to look up unless the ring is meant to show.
  if (!s.shown || !Input::navigating) return;
  Button* b = UIFocus::Focused();
  if (!b) return;
  const RectTransform* rt = RectTransform::Of(b->gameObject);
  const Vec2 px = rt->PixelScale(ctx.screen);
  const float scale = std::max(0.01f, (px.x + px.y) * 0.5f);
  const float w = width * scale, g = gap * scale;
  Rect r = rt->GetScreenRect(ctx.screen);
  // At scale 1 the default gap and width add 14 on each side, so a 100 by 40 button gets a 128 by
  // 68 ring.
  r = {r.x - g - w, r.y - g - w, r.w + 2 * (g + w), r.h + 2 * (g + w)};
  // Half the shorter side gives fully round ends; an image that is not a circle lowers this to its
  // own corner radius plus the ring's offset, so the corners run parallel.
  float radius = std::min(r.w, r.h) * 0.5f;
  if (auto* img = b->gameObject->GetComponent<Image>(); img && img->type != ImageType::Circle)
    radius = std::min(radius, img->cornerRadius * scale + g + w);
  Draw::RoundedRectRing(ctx.renderer, r, radius, w, color);
}
