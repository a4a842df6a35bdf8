#pragma once

// Leaving by signal: SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the game to quit
// the way closing the window does (every loop sees it through
// Engine::QuitRequested, so the quit path saves). A second one while that
// save runs ends the process at once. The handler only records the signal
// and writes one byte to a pipe, so a loop blocked in poll() wakes too.
class QuitSignals {
 public:
  // Installs the handlers (before SDL starts, which then leaves them alone).
  static void Install();
  // The first signal caught, 0 while none came.
  static int Received();
  // Readable once a signal came; -1 before Install.
  static int WakeFd();
  // After the quit path: ends the process as the signal itself would have,
  // so a parent sees the usual status. Returns only when no signal came.
  static void EndAsReceived();
  // Test-only: back to "no signal received".
  static void ResetForTests();
};
