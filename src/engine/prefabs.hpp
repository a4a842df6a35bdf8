#pragma once
#include <map>
#include <string>

#include "engine/pool.hpp"

// Object templates by resource path ("hops/1.1", "sticks/stick"), registered
// by the scene builders and loaded by path like any other resource.
class Prefabs {
 public:
  static void Register(const std::string& path, Prefab prefab);
  static const Prefab* Load(const std::string& path);
  static void Clear();

 private:
  static inline std::map<std::string, Prefab> prefabs_;
};
