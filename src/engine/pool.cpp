/*
 * Hands out objects from a free list per prefab name and builds a new one only when that list has
 * none usable. owner_ maps each pooled object to its bucket, and spawned_ tells whether it is out
 * or back. Forget must run before an object's memory goes, because the maps and lists hold plain
 * pointers.
 */
#include "engine/pool.hpp"

#include <algorithm>

#include "engine/interpolation.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

GameObject* Pool::Make(const Prefab& prefab) {
  GameObject* obj = prefab.build();
  if (!obj) return nullptr;
  owner_[obj] = prefab.name;
  buckets_[prefab.name].created++;
  return obj;
}

GameObject* Pool::Spawn(const Prefab& prefab, Vec3 position) {
  auto& bucket = buckets_[prefab.name];
  GameObject* obj = nullptr;
  while (!bucket.free.empty() && !obj) {
    obj = bucket.free.back();
    bucket.free.pop_back();
    // An object destroyed while waiting is dropped here and the next free one is tried.
    if (obj->isDestroyed()) obj = nullptr;
  }
  if (!obj) obj = Make(prefab);
  if (!obj) {
    Debug::LogError("Pool: prefab '" + prefab.name + "' built nothing");
    return nullptr;
  }
  // A reused object starts afresh where it is put, not from where it was left.
  Interpolation::Teleport(obj);
  obj->transform.SetPosition(position);
  obj->transform.localEulerAngles = {};
  spawned_[obj] = true;
  // Activation comes last, so code it runs finds the new position and zero rotation.
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(GameObject* obj) {
  if (!obj) return;
  auto it = owner_.find(obj);
  // An object the pool did not make is only deactivated, never kept for reuse.
  if (it == owner_.end()) {
    obj->SetActive(false);
    return;
  }
  // Without this check a second despawn would list the object twice, and two spawns could return
  // the same one.
  if (!spawned_[obj]) return;  // already back in the pool
  spawned_[obj] = false;
  obj->SetActive(false);
  buckets_[it->second].free.push_back(obj);
}

void Pool::Preload(const Prefab& prefab, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* obj = Make(prefab);
    if (!obj) return;
    obj->SetActive(false);
    spawned_[obj] = false;
    buckets_[prefab.name].free.push_back(obj);
  }
}

int Pool::FreeCount(const std::string& prefab) {
  auto it = buckets_.find(prefab);
  return it == buckets_.end() ? 0 : static_cast<int>(it->second.free.size());
}

int Pool::CreatedCount(const std::string& prefab) {
  auto it = buckets_.find(prefab);
  return it == buckets_.end() ? 0 : it->second.created;
}

void Pool::Clear() {
  buckets_.clear();
  owner_.clear();
  spawned_.clear();
}

// Leaves created as it was, so CreatedCount counts builds, not surviving objects.
void Pool::Forget(const GameObject* obj) {
  auto it = owner_.find(obj);
  if (it == owner_.end()) return;
  auto& freeList = buckets_[it->second].free;
  freeList.erase(std::remove(freeList.begin(), freeList.end(), obj), freeList.end());
  owner_.erase(it);
  spawned_.erase(obj);
}
