#pragma once
#include <functional>
#include <map>
#include <string>

// Scenes are registered builders by index; a load takes effect at the end of
// the frame: every object not marked to survive is destroyed, then the builder runs.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(int index, const std::string& name, Builder builder);
  static void LoadScene(int index);
  static void LoadSceneNow(int index);  // immediate (start-up, tests)
  static int ActiveSceneIndex() { return active_; }
  static std::string ActiveSceneName();
  static bool LoadPending() { return pending_ >= 0; }
  static void ApplyPending();  // called by the engine at the end of a frame
  static void Clear();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  static inline std::map<int, Entry> scenes_;
  static inline int active_ = -1;
  static inline int pending_ = -1;
};
