#pragma once
#include <cstdint>

// Game time (scaled) and real time, advanced only by Engine::Tick.
// Microsecond counters keep waits exact over long runs; the float fields
// mirror them for game code.
class Time {
 public:
  static inline float time = 0;
  static inline float unscaledTime = 0;
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline int frameCount = 0;
  static inline int targetFrameRate = 50;
  static inline int64_t timeUs = 0;
  static inline int64_t unscaledTimeUs = 0;
  static inline int64_t deltaTimeUs = 0;
  static inline int64_t unscaledDeltaTimeUs = 0;

  static void Advance(double realSeconds);
  static void Reset();
  static int64_t ToUs(double seconds);
};
