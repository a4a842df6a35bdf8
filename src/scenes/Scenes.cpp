/*
 * Connects the scenes to the engine: StartServices runs the start-up calls, Register ties the
 * splash and game scenes to their builders, and BuildGame assembles the game scene from its four
 * parts.
 */
#include "scenes/Scenes.hpp"

#include "config/RemoteConfigControl.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "scenes/BoardPrefabs.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/services.hpp"

namespace Scenes {
namespace {
bool boardDevKeys = false;
}  // namespace

bool DevKeys() { return boardDevKeys; }

void StartServices(const std::string& dataDir, bool devKeys, const std::string& remoteConfig) {
  boardDevKeys = devKeys;
  sdk::EventSink::Open(dataDir);
  sdk::Services::Init(dataDir);
  // An empty string leaves the source as Init set it up.
  if (!remoteConfig.empty()) sdk::Services::SetRemoteConfigSource(remoteConfig);
}

void Register() {
  BoardPrefabs::Register();
  SceneManager::Register(kSplash, "Splash", BuildSplash);
  SceneManager::Register(kGame, "Game", BuildGame);
}

void BuildGame() {
  BuildBoard();
  BuildScreens();
  BuildController();
  BuildKeyNavigation(true);
}
}  // namespace Scenes
