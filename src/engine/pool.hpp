#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math.hpp"

class GameObject;

// A prefab is a named factory that builds an object tree.
struct Prefab {
  std::string name;
  std::function<GameObject*()> build;
};

// Reuses objects: despawn deactivates and keeps them; spawn reactivates.
// Pooled objects belong to the scene and are forgotten when it unloads.
class Pool {
 public:
  static GameObject* Spawn(const Prefab& prefab, Vec3 position);
  static void Despawn(GameObject* obj);
  static void Preload(const Prefab& prefab, int count);
  static int FreeCount(const std::string& prefab);
  static int CreatedCount(const std::string& prefab);
  static void Clear();
  static void Forget(const GameObject* obj);  // the object is being deleted

 private:
  struct Bucket {
    std::vector<GameObject*> free;
    int created = 0;
  };
  static inline std::map<std::string, Bucket> buckets_;
  static inline std::map<const GameObject*, std::string> owner_;
  static inline std::map<const GameObject*, bool> spawned_;
  static GameObject* Make(const Prefab& prefab);
};
