#include "engine/ui/ui_raycaster.hpp"

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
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

// The active UI as raycasts see it, in draw order: built again only when
// the hierarchy changes, so a pick neither walks inactive subtrees nor asks
// each component what it is. Switches (enabled, raycastTarget,
// blocksRaycasts) are read at each pick.
struct Node {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  ScrollList* list = nullptr;
  Canvas* canvas = nullptr;  // the nearest above or on it (Canvas::Of)
  int parent = -1;
  size_t end = 0;  // one past the last node of its subtree
  size_t graphicsBegin = 0, graphicsEnd = 0;
};
struct RootSpan {
  GameObject* root = nullptr;
  size_t begin = 0, end = 0;
};
struct PickTree {
  uint64_t generation = 0;
  std::vector<Node> nodes;
  std::vector<Graphic*> graphics;
  std::vector<RootSpan> roots;
  // Per pick: a node's own raycast block, whether its children are clipped
  // away, whether it could take the hit at all.
  std::vector<char> passThrough, childrenClipped, reachable;
  std::vector<std::pair<const Canvas*, CanvasMapping>> mappings;
  // The roots in draw order and the uiOrder each had when sorted.
  std::vector<const RootSpan*> drawOrder;
  std::vector<int> sortedBy;
};
PickTree& Tree() {
  static PickTree tree;
  return tree;
}

void AddNode(PickTree& tree, GameObject* g, int parent) {
  if (g->isDestroyed() || !g->activeSelf()) return;
  const size_t index = tree.nodes.size();
  Node node;
  node.object = g;
  node.rect = g->GetComponent<RectTransform>();
  node.group = g->GetComponent<CanvasGroup>();
  node.list = g->GetComponent<ScrollList>();
  node.canvas = g->GetComponent<Canvas>();
  if (!node.canvas && parent >= 0) node.canvas = tree.nodes[static_cast<size_t>(parent)].canvas;
  node.parent = parent;
  node.graphicsBegin = tree.graphics.size();
  // GetComponent remembers the first; only an object with one looks for more.
  if (Graphic* first = g->GetComponent<Graphic>()) {
    tree.graphics.push_back(first);
    const auto& comps = g->components();
    auto it = std::find_if(comps.begin(), comps.end(), [first](auto& c) { return c.get() == first; });
    for (++it; it != comps.end(); ++it)
      if (auto* gr = dynamic_cast<Graphic*>(it->get())) tree.graphics.push_back(gr);
  }
  node.graphicsEnd = tree.graphics.size();
  tree.nodes.push_back(node);
  for (auto* ch : g->transform.children()) AddNode(tree, ch->gameObject, static_cast<int>(index));
  tree.nodes[index].end = tree.nodes.size();
}

PickTree& CurrentTree() {
  PickTree& tree = Tree();
  if (tree.generation == Engine::HierarchyGeneration()) return tree;
  tree.nodes.clear();
  tree.graphics.clear();
  tree.roots.clear();
  for (auto& o : Engine::Objects()) {
    if (o->transform.parent() || o->isDestroyed()) continue;
    const size_t begin = tree.nodes.size();
    AddNode(tree, o.get(), -1);
    if (tree.nodes.size() > begin) tree.roots.push_back({o.get(), begin, tree.nodes.size()});
  }
  tree.drawOrder.clear();
  tree.generation = Engine::HierarchyGeneration();
  return tree;
}

// Same order as Engine::Render draws the UI. uiOrder may change at any time;
// the roots are sorted again when it has.
const std::vector<const RootSpan*>& DrawOrder(PickTree& tree) {
  bool same = tree.drawOrder.size() == tree.roots.size();
  for (size_t i = 0; same && i < tree.roots.size(); ++i) same = tree.roots[i].root->uiOrder == tree.sortedBy[i];
  if (same) return tree.drawOrder;
  tree.drawOrder.clear();
  tree.sortedBy.clear();
  for (const RootSpan& r : tree.roots) {
    tree.drawOrder.push_back(&r);
    tree.sortedBy.push_back(r.root->uiOrder);
  }
  std::stable_sort(tree.drawOrder.begin(), tree.drawOrder.end(), [](auto* a, auto* b) { return a->root->uiOrder < b->root->uiOrder; });
  return tree.drawOrder;
}

// The first enabled raycast target of a node, if any.
Graphic* Target(const PickTree& tree, const Node& n) {
  for (size_t i = n.graphicsBegin; i < n.graphicsEnd; ++i)
    if (tree.graphics[i]->enabled() && tree.graphics[i]->raycastTarget) return tree.graphics[i];
  return nullptr;
}

// A node's rectangle on the screen; each canvas's mapping is worked out once a pick.
Rect ScreenRect(PickTree& tree, const Node& n, Vec2 screen) {
  if (!n.canvas) return n.rect->GetScreenRect(screen);
  for (const auto& [canvas, mapping] : tree.mappings)
    if (canvas == n.canvas) return n.rect->ScreenRectIn(mapping);
  tree.mappings.emplace_back(n.canvas, n.canvas->Mapping(screen));
  return n.rect->ScreenRectIn(tree.mappings.back().second);
}

// Which nodes of one root's subtree could take a hit at `p`: those with a
// rectangle that no CanvasGroup above lets through (`passThrough`) and that
// no scroll list above clips away (inside a list only its rectangle counts).
void MarkReachable(PickTree& tree, const RootSpan& span, Vec2 p, Vec2 screen) {
  for (size_t i = span.begin; i < span.end;) {
    const Node& n = tree.nodes[i];
    if (n.parent >= 0 && tree.childrenClipped[n.parent]) {
      std::fill(tree.reachable.begin() + i, tree.reachable.begin() + n.end, 0);
      i = n.end;
      continue;
    }
    bool passThrough = n.parent >= 0 && tree.passThrough[n.parent];
    if (n.group && n.group->enabled())
      passThrough = (passThrough && !n.group->ignoreParentGroups) || !n.group->blocksRaycasts;
    tree.passThrough[i] = passThrough;
    tree.reachable[i] = !passThrough && n.rect;
    tree.childrenClipped[i] = n.list && n.list->enabled() && n.rect && !ScreenRect(tree, n, screen).Contains(p);
    ++i;
  }
}

// The last hit in draw order is on top: looking from the end, the first hit
// is the answer. A hit lies inside the rectangle; the drawn shape is asked only then.
GameObject* TopIn(PickTree& tree, const RootSpan& span, Vec2 p, Vec2 screen) {
  for (size_t i = span.end; i-- > span.begin;) {
    const Node& n = tree.nodes[i];
    Graphic* gr = tree.reachable[i] ? Target(tree, n) : nullptr;
    if (!gr) continue;
    const Rect r = ScreenRect(tree, n, screen);
    if (r.Contains(p) && gr->HitTest(r, n.rect->PixelScale(screen), p)) return n.object;
  }
  return nullptr;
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
  // Only a press that began on the UI makes its release the UI's: the world
  // reacts to pointer-down alone, so picking again here would be wasted.
  return s.tracking;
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
  PickTree& tree = CurrentTree();
  tree.passThrough.resize(tree.nodes.size());
  tree.childrenClipped.resize(tree.nodes.size());
  tree.reachable.resize(tree.nodes.size());
  tree.mappings.clear();
  const auto& order = DrawOrder(tree);
  for (auto r = order.rbegin(); r != order.rend(); ++r) {
    MarkReachable(tree, **r, screen, size);
    if (GameObject* top = TopIn(tree, **r, screen, size)) return top;
  }
  return nullptr;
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
