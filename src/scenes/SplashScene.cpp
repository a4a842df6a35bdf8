#include "config/RemoteConfigControl.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "scenes/Scenes.hpp"

namespace Scenes {
// The objects that live for the whole run start here, then the game scene loads.
void BuildSplash() {
  if (!RemoteConfigControl::instance) GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  SceneManager::LoadScene(kGame);
}
}  // namespace Scenes
