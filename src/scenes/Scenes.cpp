#include "scenes/Scenes.hpp"

#include "app/Options.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "scenes/BoardPrefabs.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/services.hpp"

namespace Scenes {
namespace {
bool devKeys = false;
}  // namespace

bool DevKeys() { return devKeys; }

void StartServices(const std::string& dataDir, const Options& options) {
  devKeys = options.devKeys;
  sdk::EventSink::Open(dataDir);
  sdk::Services::Init(dataDir);
  if (!options.remoteConfig.empty()) sdk::Services::SetRemoteConfigSource(options.remoteConfig);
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
