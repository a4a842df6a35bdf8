#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.hpp"
#include "engine/routine.hpp"

class GameObject;
class Component;
struct RenderContext;
class Camera;

// Position, rotation (Euler degrees, kept for game code; not composed) and
// scale, with a parent. World position = parent world position + parent
// world scale * local position.
class Transform {
 public:
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject = nullptr;
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  void SetParent(Transform* p);  // keeps the local values
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  void SetAsLastSibling();
  Transform* Find(const std::string& childName) const;  // direct child by name

 private:
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  friend class GameObject;
};

class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject = nullptr;
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;  // inline below GameObject

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnMouseDown() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  // Drawing: world components are drawn far to near, UI in hierarchy order.
  virtual bool RendersWorld() const { return false; }
  virtual bool RendersUI() const { return false; }
  virtual void OnRenderWorld(RenderContext& ctx) {}
  virtual void OnRenderUI(RenderContext& ctx) {}
  // True for a UI component that draws its object's whole subtree itself
  // (a cached group): the UI pass hands it the subtree instead of walking it.
  virtual bool DrawsSubtree() const { return false; }
  // True for a marker that ends the frame's backdrop: everything drawn
  // before it is kept as one picture while it draws the same.
  virtual bool EndsBackdrop() const { return false; }
  // Distance from the camera along its view; larger is drawn first.
  virtual float WorldDepth(const Camera& cam) const;
  // True for a world drawer that paints every output pixel opaque (a
  // background): the frame is then not cleared first.
  virtual bool CoversScreen() const { return false; }

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Readable type name ("GameManager"), used to name objects made on demand.
  std::string TypeName() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Interpolation;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
};

class GameObject {
 public:
  std::string name;
  Transform transform;
  int uiOrder = 0;  // draw order of UI roots (higher on top)
  std::string tag;  // e.g. "Screen" for objects a game field names

  explicit GameObject(std::string n);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  static void Destroy(GameObject* obj);  // at the end of the frame, with its children
  static GameObject* Find(const std::string& name);  // active objects only
  static GameObject* FindAny(const std::string& name);  // active or not
  static void DontDestroyOnLoad(GameObject* obj);

  bool activeSelf() const { return active_; }
  // Asked for every component in every step: the answer holds until an
  // activation or a parent changes, and each of those changes the hierarchy.
  bool activeInHierarchy() const { return activeKnownIn_ == generation_ ? activeInHierarchy_ : WorkOutActive(); }
  void SetActive(bool on);
  bool isDestroyed() const { return destroyed_; }
  bool dontDestroyOnLoad() const { return dontDestroy_; }
  GameObject* root();

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // Asked hundreds of times a frame, up every parent chain (which canvas,
    // which rectangle); each failed cast compares type names. The answer per
    // type is remembered until a component is added (none is ever removed).
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : transform.children())
      if (includeInactive || ch->gameObject->activeSelf())
        if (auto* t = ch->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : transform.children())
      if (includeInactive || ch->gameObject->activeSelf()) ch->gameObject->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* FindChild(const std::string& name) const;  // depth-first, by name

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);
  void Activate(Component& c);
  void DeliverActivation(bool nowActive);
  bool active_ = true;
  bool destroyed_ = false;
  bool dontDestroy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const void* type = nullptr;  // &typeid of the type asked for
    void* found = nullptr;       // as that type's pointer; null: none
  };
  static constexpr int kLookups = 8;
  mutable Lookup lookups_[kLookups];
  mutable int nextLookup_ = 0;
  mutable uint64_t activeKnownIn_ = 0;  // hierarchy generation of activeInHierarchy_
  mutable bool activeInHierarchy_ = false;
  bool WorkOutActive() const;
  // Counts the hierarchy's changes (Engine::HierarchyChanged).
  static inline uint64_t generation_ = 1;
};

inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject && gameObject->activeInHierarchy(); }

// Finds the first component of type T on any live object.
template <class T>
T* FindObjectOfType();
