#pragma once
#include "engine/engine.hpp"
#include "engine/object.hpp"

// Base of components that must exist once (the advert managers). The first
// one created wins; any later one destroys its whole object. `Instance()`
// finds the component in the loaded scenes or makes one on a new object named
// after the type.
template <class T>
class SingletonComponent : public Component {
 public:
  static inline T* instance = nullptr;
  static inline bool instanceExisting = false;

  // Keep the instance's object alive across scene loads.
  bool dontDestroyOnLoad = true;

  static T* Instance() {
    if (!instance) {
      if (T* found = FindObjectOfType<T>()) {
        instance = found;
      } else {
        GameObject* go = GameObject::Create("Singleton");
        T* made = go->AddComponent<T>();
        go->name = made->TypeName();
        instance = made;
      }
    }
    if (instance->dontDestroyOnLoad) GameObject::DontDestroyOnLoad(instance->gameObject);
    return instance;
  }

  static bool IsInstanceExisting() { return instanceExisting; }

  // Creation: registers the instance, or removes a second one.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (instance && instance != self) {
      GameObject::Destroy(gameObject);
      return;
    }
    instance = self;
    instanceExisting = true;
    if (dontDestroyOnLoad) GameObject::DontDestroyOnLoad(gameObject);
  }

  // Destruction. Only the registered instance clears the flag (a removed
  // duplicate leaves the real one counted), and the pointer is dropped so
  // Instance() never hands out a destroyed component.
  void OnDestroy() override {
    if (instance != static_cast<T*>(this)) return;
    instanceExisting = false;
    instance = nullptr;
  }

 protected:
  // True when this component lost to an earlier instance and is going away.
  bool IsDuplicate() const { return instance != static_cast<const T*>(this); }
};
