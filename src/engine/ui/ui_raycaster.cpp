#include "engine/ui/ui_raycaster.hpp"

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"

namespace {
struct PressState {
  Button* button = nullptr;
  ScrollList* list = nullptr;
  InputField* field = nullptr;  // focuses on release over it
  bool tracking = false;        // a pointer-down landed on the UI
};
PressState& S() {
  static PressState s;
  return s;
}

bool Clipped(const std::vector<Rect>& clips, Vec2 p) {
  for (auto& c : clips)
    if (!c.Contains(p)) return true;
  return false;
}

// Visits the UI in draw order and remembers the last hit: that one is on top.
// `passThrough`: a CanvasGroup above does not block raycasts.
void Walk(GameObject* g, Vec2 p, Vec2 screen, std::vector<Rect>& clips, bool passThrough, GameObject*& top) {
  if (g->isDestroyed() || !g->activeSelf()) return;
  if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled())
    passThrough = (passThrough && !cg->ignoreParentGroups) || !cg->blocksRaycasts;
  RectTransform* rt = g->GetComponent<RectTransform>();
  if (rt && !passThrough) {
    for (auto& c : g->components()) {
      auto* gr = dynamic_cast<Graphic*>(c.get());
      if (!gr || !gr->enabled() || !gr->raycastTarget) continue;
      if (!Clipped(clips, p) && gr->HitTest(rt->GetScreenRect(screen), rt->PixelScale(screen), p)) top = g;
      break;
    }
  }
  auto* list = g->GetComponent<ScrollList>();
  const bool clipsChildren = list && list->enabled() && rt;
  if (clipsChildren) clips.push_back(rt->GetScreenRect(screen));
  for (auto* ch : g->transform.children()) Walk(ch->gameObject, p, screen, clips, passThrough, top);
  if (clipsChildren) clips.pop_back();
}

template <class T>
T* FindUp(GameObject* g) {
  for (Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject->GetComponent<T>(); c && c->enabled()) return c;
  return nullptr;
}

bool Usable(const Component* c, bool interactable) {
  return c && interactable && c->isActiveAndEnabled() && CanvasGroup::InteractableFor(c->gameObject);
}

// The hit lies on `owner` or inside it.
bool Within(const GameObject* hit, const GameObject* owner) {
  for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
    if (t->gameObject == owner) return true;
  return false;
}

bool OnDown(Vec2 pos) {
  PressState& s = S();
  if (s.button) s.button->EndPress();  // a press whose release never came
  if (s.list) s.list->PointerUp(pos);
  s = {};
  GameObject* hit = UIRaycaster::Pick(pos);
  InputField* field = FindUp<InputField>(hit);
  if (InputField* focused = InputField::Focused(); focused && focused != field) focused->DeactivateInputField();
  if (!hit) return false;
  s.tracking = true;
  if (Button* b = FindUp<Button>(hit); b && Usable(b, b->interactable)) {
    s.button = b;
    b->BeginPress();
  }
  if (ScrollList* list = FindUp<ScrollList>(hit); list && Usable(list, true)) {
    s.list = list;
    list->PointerDown(pos);
  }
  if (field && Usable(field, field->interactable)) s.field = field;
  return true;
}

bool OnMove(Vec2 pos) {
  PressState& s = S();
  if (s.list) {
    s.list->PointerMove(pos);
    if (s.list->IsDragging()) {
      // A drag is never a tap.
      if (s.button) s.button->EndPress();
      s.button = nullptr;
      s.field = nullptr;
    }
  }
  if (s.button) s.button->SetHeldInside(Within(UIRaycaster::Pick(pos), s.button->gameObject));
  return s.tracking;
}

bool OnUp(Vec2 pos) {
  PressState s = S();
  S() = {};
  if (s.list) s.list->PointerUp(pos);
  if (s.button) {
    s.button->EndPress();  // back to full size before judging where the pointer is
    if (Within(UIRaycaster::Pick(pos), s.button->gameObject) && Usable(s.button, s.button->interactable))
      s.button->Click();
  }
  if (s.field && s.field->isActiveAndEnabled() && Within(UIRaycaster::Pick(pos), s.field->gameObject))
    s.field->ActivateInputField();
  return s.tracking || UIRaycaster::IsPointerOverUI(pos);
}

bool OnWheel(const InputEvent& ev) {
  GameObject* hit = UIRaycaster::Pick(ev.pos);
  if (ScrollList* list = FindUp<ScrollList>(hit); list && Usable(list, true)) {
    list->Scroll(ev.wheel);
    return true;
  }
  return hit != nullptr;
}
}  // namespace

void UIRaycaster::Install() {
  Clear();
  Input::uiHandler = &UIRaycaster::HandleEvent;
}

void UIRaycaster::EnsureInstalled() {
  if (!Input::uiHandler) Install();
}

bool UIRaycaster::HandleEvent(const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::PointerDown: return OnDown(ev.pos);
    case InputEvent::Kind::PointerMove: return OnMove(ev.pos);
    case InputEvent::Kind::PointerUp: return OnUp(ev.pos);
    case InputEvent::Kind::Wheel: return OnWheel(ev);
    default: return false;
  }
}

GameObject* UIRaycaster::Pick(Vec2 screen) {
  const Vec2 size = Engine::ScreenSize();
  if (!Rect{0, 0, size.x, size.y}.Contains(screen)) return nullptr;  // nothing is drawn off the screen
  std::vector<GameObject*> roots;
  for (auto& o : Engine::Objects())
    if (!o->transform.parent() && !o->isDestroyed()) roots.push_back(o.get());
  // Same order as Engine::Render draws the UI.
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->uiOrder < b->uiOrder; });
  GameObject* top = nullptr;
  std::vector<Rect> clips;
  for (auto* r : roots) Walk(r, screen, size, clips, false, top);
  return top;
}

bool UIRaycaster::IsPointerOverUI(Vec2 screen) { return Pick(screen) != nullptr; }
bool UIRaycaster::IsPointerOverUI() { return IsPointerOverUI(Input::mousePosition); }

Button* UIRaycaster::PressedButton() { return S().button; }
ScrollList* UIRaycaster::DraggedList() { return S().list; }

void UIRaycaster::Forget(const Component* c) {
  PressState& s = S();
  if (s.button == c) s.button = nullptr;
  if (s.list == c) s.list = nullptr;
  if (s.field == c) s.field = nullptr;
}

void UIRaycaster::Clear() { S() = {}; }
