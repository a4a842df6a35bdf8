#pragma once

class GameApp;

// Plays levels from the saved profile on, as a player would: taps on the
// sticks with the solver's moves, the Next button, declining offers.
namespace Autoplay {
int Run(GameApp& app, int levels);
}  // namespace Autoplay
