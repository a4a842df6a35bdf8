/*
 * Stores templates by path; registering a path again replaces its template.
 */
#include "engine/prefabs.hpp"

#include "engine/log.hpp"

void Prefabs::Register(const std::string& path, Prefab prefab) {
  // Pool buckets go by this name, so each path gets its own.
  prefab.name = path;
  prefabs_[path] = std::move(prefab);
}

const Prefab* Prefabs::Load(const std::string& path) {
  auto it = prefabs_.find(path);
  if (it == prefabs_.end()) {
    Debug::LogWarning("Prefabs: no template at '" + path + "'");
    return nullptr;
  }
  return &it->second;
}

void Prefabs::Clear() { prefabs_.clear(); }
