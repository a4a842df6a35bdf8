/*
 * Keeps the tree of game objects and tells their components when they wake, turn on or turn off.
 * Transforms hold the parent and child links, and world position and scale are worked out from
 * them on each call. A component's callbacks run through Activate when its object is or becomes
 * active, through DeliverActivation when a subtree is switched, or through SetEnabled for the
 * component alone. Changes to links or to active, enabled or destroyed flags are reported with
 * Engine::HierarchyChanged before callbacks run.
 */
#include "engine/object.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/tween.hpp"

// ---- Transform ----
void Transform::SetParent(Transform* p) {
  if (parent_ == p) return;
  // The same local values under another parent put it elsewhere at once.
  if (gameObject) Interpolation::Teleport(gameObject);
  // The child lists hold plain pointers, so both sides of the link must change together; a
  // leftover entry would dangle once this object is gone.
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  Engine::HierarchyChanged();
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition;
  // Parents contribute offset and scale, no rotation. A parent at x = 10 with scale 2 puts a child
  // with local x = 3 at 10 + 3 * 2 = 16.
  return parent_->position() + localPosition.Scale(parent_->lossyScale());
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec3 ps = parent_->lossyScale();
  Vec3 d = world - parent_->position();
  // The inverse of position(): world x = 16 under a parent at 10 with scale 2 stores 3. An axis
  // scaled to 0 has no inverse, so it stores 0 and avoids the division.
  localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  return parent_->lossyScale().Scale(localScale);
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
  Engine::HierarchyChanged();
}

// Looks at direct children only; GameObject::FindChild searches the whole subtree.
Transform* Transform::Find(const std::string& childName) const {
  for (auto* c : children_)
    if (c->gameObject->name == childName) return c;
  return nullptr;
}

// ---- Component ----
Transform& Component::transform() const { return gameObject->transform; }


void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine::HierarchyChanged();
  // On an inactive object only the flag changes; Activate reads it and calls OnEnable once the
  // object becomes active.
  if (!gameObject || !gameObject->activeInHierarchy()) return;
  // enabledState_ records whether OnEnable has been delivered without a matching OnDisable, which
  // keeps the two calls paired. It is set before the callback so that a nested call sees the new
  // state.
  if (on && !enabledState_) {
    enabledState_ = true;
    OnEnable();
  } else if (!on && enabledState_) {
    enabledState_ = false;
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  // A routine cannot start on an inactive object, as in the engines players know.
  if (!gameObject || !gameObject->activeInHierarchy() || gameObject->isDestroyed()) return 0;
  return RoutineScheduler::Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so it must go back through free, which also
  // accepts the null of a failed call.
  std::free(demangled);
  auto pos = name.rfind("::");
  // Keeps only the last part of a qualified name: "ui::Button" becomes "Button".
  if (pos != std::string::npos) name = name.substr(pos + 2);
  auto lt = name.find('<');
  if (lt != std::string::npos) name = name.substr(0, lt);
  return name;
}

// ---- GameObject ----
GameObject::GameObject(std::string n) : name(std::move(n)) { transform.gameObject = this; }

GameObject::~GameObject() {
  transform.SetParent(nullptr);
  // Surviving children become roots and do not keep a pointer to freed memory. parent_ is cleared
  // directly because SetParent would erase from the very list being walked.
  for (auto* c : transform.children_) c->parent_ = nullptr;
  if (!transform.children_.empty()) Engine::HierarchyChanged();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) raw->transform.SetParent(&parent->transform);
  // The engine takes ownership here; the returned pointer is only borrowed. The parent is already
  // linked by then.
  Engine::Register(std::move(obj));
  return raw;
}

// Marks the object and its descendants but frees nothing, so pointers stay valid for now. The flag
// is set before descending, and a repeated call returns at once.
void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  obj->destroyed_ = true;
  Engine::HierarchyChanged();
  for (auto* c : obj->transform.children()) Destroy(c->gameObject);
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto& o : Engine::Objects())
    if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* GameObject::FindAny(const std::string& name) {
  for (auto& o : Engine::Objects())
    if (!o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root, so asking for a nested object covers the tree it sits in.
  GameObject* r = obj->root();
  r->dontDestroy_ = true;
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->transform.parent()) g = g->transform.parent()->gameObject;
  return g;
}

bool GameObject::WorkOutActive() const {
  const Transform* up = transform.parent();
  // An object whose own flag is on still counts as inactive under an inactive ancestor. The answer
  // is stored with the generation_ it belongs to, so that one from an earlier generation can be
  // told apart.
  activeInHierarchy_ = active_ && (!up || up->gameObject->activeInHierarchy());
  activeKnownIn_ = generation_;
  return activeInHierarchy_;
}

// Depth first: a match deep inside the first child is returned before a direct match on the second
// child.
GameObject* GameObject::FindChild(const std::string& n) const {
  for (auto* c : transform.children()) {
    if (c->gameObject->name == n) return c->gameObject;
    if (auto* g = c->gameObject->FindChild(n)) return g;
  }
  return nullptr;
}

void GameObject::Activate(Component& c) {
  if (!c.awoken_) {
    // Set before the call so that an Awake which leads back here does not run twice. Awake runs
    // even for a disabled component; only OnEnable waits for the enabled flag.
    c.awoken_ = true;
    c.Awake();
  }
  if (destroyed_ || !activeInHierarchy()) return;  // Awake may deactivate or destroy
  if (c.enabled_ && !c.enabledState_) {
    c.enabledState_ = true;
    c.OnEnable();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject = this;
  // Taken before the move, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  Engine::HierarchyChanged();
  for (Lookup& l : lookups_) l = {};  // a type asked for may now be found
  // On an inactive object Awake waits until DeliverActivation reaches the component.
  if (activeInHierarchy()) Activate(ref);
}

void GameObject::DeliverActivation(bool nowActive) {
  // Components may add components while being told; iterate by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Refers to the component itself and not to its slot, so it stays valid if a callback makes
    // the vector grow.
    Component& c = *components_[i];
    if (nowActive) {
      Activate(c);
    } else if (c.enabledState_) {
      c.enabledState_ = false;
      c.OnDisable();
      c.StopAllCoroutines();
    } else {
      // SetEnabled(false) does not stop routines, so a component that is already disabled may
      // still have some running.
      c.StopAllCoroutines();
    }
  }
  // Walks a copy because a callback may reparent children and change the list. Children switched
  // off themselves are skipped with their subtrees, as their effective state does not change.
  for (auto* ch : std::vector<Transform*>(transform.children()))
    if (ch->gameObject->active_) ch->gameObject->DeliverActivation(nowActive);
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  bool parentActive = !transform.parent() || transform.parent()->gameObject->activeInHierarchy();
  // The flag and the hierarchy notice come before delivery, because Activate asks
  // activeInHierarchy() and would otherwise be working from the old flag.
  active_ = on;
  Engine::HierarchyChanged();
  // Shown again: drawn where it is now, not on the way from where it was hidden.
  if (on) Interpolation::Teleport(this);
  // Under an inactive parent nothing changes in effect, so no callbacks run; the new flag counts
  // when the parent is switched on.
  if (parentActive) DeliverActivation(on);
}
