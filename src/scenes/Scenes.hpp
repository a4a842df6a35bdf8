#pragma once
#include <string>

struct Options;

// Scene indices and the wiring of the whole game.
namespace Scenes {
constexpr int kSplash = 0;
constexpr int kGame = 1;
// Local services (event sink, remote configuration source, ...).
void StartServices(const std::string& dataDir, const Options& options);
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
