#pragma once
#include <string>

// Scene indices and the wiring of the whole game.
namespace Scenes {
constexpr int kSplash = 0;
constexpr int kGame = 1;
// Local services (event sink, remote configuration source, ...) over
// `dataDir`; `remoteConfig` empty keeps the built-in source. `devKeys` turns
// on the board's developer keys.
void StartServices(const std::string& dataDir, bool devKeys, const std::string& remoteConfig);
void Register();
void BuildSplash();
// The objects that live for the whole run (remote values, analytics, advert
// managers, reminders): the splash builds them, and so does a start without it.
void BuildRunServices();
void BuildGame();
// Parts of the game scene.
void BuildBoard();
void BuildScreens();
void BuildController();
// Developer keys of the board (from --dev-keys); read when the game scene is built.
bool DevKeys();
}  // namespace Scenes
