/*
 * Keeps scene builders by index and swaps scenes. LoadScene only notes an index; ApplyPending
 * later hands it to LoadSceneNow, which clears the old scene and runs the new builder.
 */
#include "engine/scene.hpp"

#include "engine/engine.hpp"
#include "engine/interpolation.hpp"
#include "engine/log.hpp"
#include "engine/pool.hpp"

void SceneManager::Register(int index, const std::string& name, Builder builder) {
  scenes_[index] = Entry{name, std::move(builder)};
}

void SceneManager::LoadScene(int index) { pending_ = index; }

void SceneManager::LoadSceneNow(int index) {
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    Debug::LogError("SceneManager: no scene with index " + std::to_string(index));
    return;
  }
  Pool::Clear();
  Interpolation::Cut();  // what survives the load may be placed anew
  Engine::DestroySceneObjects();
  // Set before the builder runs, so code in it already sees the new scene as active.
  active_ = index;
  it->second.builder();
}

std::string SceneManager::ActiveSceneName() {
  auto it = scenes_.find(active_);
  return it == scenes_.end() ? "" : it->second.name;
}

void SceneManager::ApplyPending() {
  if (pending_ < 0) return;
  int index = pending_;
  // Emptied before loading, so a LoadScene call made by the builder stays pending.
  pending_ = -1;
  LoadSceneNow(index);
}

void SceneManager::Clear() {
  scenes_.clear();
  active_ = -1;
  pending_ = -1;
}
