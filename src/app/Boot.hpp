#pragma once
#include <memory>
#include <string>

#include "app/Options.hpp"
#include "engine/math.hpp"

// The one start of the game. The desktop and headless runs (GameApp), the
// test worlds and the bench harness all come through here, in this order:
// OpenData, then (with the window open) StartGame, then LoadFirstScene. A
// fixture so builds what the real run builds and nothing the run lacks.
namespace Boot {
// The data folder made and locked before anything is written (with
// `freshData` the game's own files cleared first, leftovers of interrupted
// saves removed), the log file there, the save hooks (the folder kept for
// each write, the player told once when saves fail), the settings store
// (only a whole profile becomes its backup), the assets root, the random
// seed and a fixed clock from `now`. False, with a message, when another
// game holds the folder or `now` does not parse. A folder that cannot be
// written is played in memory.
bool OpenData(const Options& options, const std::string& dataDir);
// The sound (the machine's device unless `headless`; silence otherwise), the
// machine's answers (asked of the platform; one that answers for itself in
// its entry gives none), desktop notices unless `headless`, the network
// setting, the console commands, the services over `dataDir` and the
// registered scenes. `screen` is the drawing surface's size.
void StartGame(const Options& options, const std::string& dataDir, Vec2 screen);
// The splash, or with `noSplash` the game scene after the run-long services
// the splash would have made.
void LoadFirstScene(const Options& options);

// What lower layers ask of higher ones, given from here: the console's
// commands, the advert cover and delays (the UI's screen effects), the music
// volume under the adverts' mute, the rating's thanks and the profile's
// level for analytics. StartGame and ResetInstances wire it.
void WireLayers();

// One fixed step of game time: where asked (headless frames run far faster
// than the wall clock), first the HTTP worker's answers (at most `httpWaitMs`
// of waiting) and every background search asked before the step, however
// long it takes; then the manual clock, then the engine. The step's tick
// hands the searches' answers over, so what a step asks is answered by the
// end of the next one.
void Step(double dt, bool awaitHttp, int httpWaitMs);
// Step without the engine's tick: what a frame loop that ticks the engine
// itself runs before each of its steps.
void BeforeTick(double dt, bool awaitHttp, int httpWaitMs);

// The end of a run, at the game's quit and before a test's next start on
// the same folder: the engine's objects and queues, the HTTP worker, the
// background searches and the settings store (saved, then closed). The
// clock and the outside services' stand-ins stay.
void EndRun();
// Lets go of what the start holds for the run: the save hooks, the data
// folder's lock and the sound device. After EndRun (its last save still
// keeps the folder) and before the platform shuts down.
void Release();

// Every single instance back to its start: the run ended (EndRun) and let
// go of (Release), the log file, the services and their stand-ins, the
// run-wide advert and location flags and the clock; the layers wired again.
// Every test world calls it before and after it runs.
void ResetInstances();
}  // namespace Boot
