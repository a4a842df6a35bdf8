/*
 * The board's phase and its text name.
 */
#pragma once

enum class GameState { IDLE = 0, PLAYING = 1, WIN = 2 };

inline const char* GameStateName(GameState s) {
  switch (s) {
    case GameState::IDLE: return "IDLE";
    case GameState::PLAYING: return "PLAYING";
    case GameState::WIN: return "WIN";
  }
  // Reached only by a value outside the three enumerators.
  return "IDLE";
}
