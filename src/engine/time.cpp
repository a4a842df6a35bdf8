/*
 * Keeps scaled and real time: Advance rounds each step to whole microseconds, adds it to integer
 * counters and derives the float fields from those.
 */
#include "engine/time.hpp"

#include <cmath>

int64_t Time::ToUs(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

void Time::Advance(double realSeconds) {
  int64_t real = ToUs(realSeconds);
  // At timeScale 0.5, a step of 0.02 s adds 20000 real but 10000 scaled microseconds.
  int64_t scaled = ToUs(realSeconds * static_cast<double>(timeScale));
  unscaledTimeUs += real;
  timeUs += scaled;
  deltaTimeUs = scaled;
  unscaledDeltaTimeUs = real;
  unscaledDeltaTime = static_cast<float>(real / 1e6);
  deltaTime = static_cast<float>(scaled / 1e6);
  time = static_cast<float>(timeUs / 1e6);
  unscaledTime = static_cast<float>(unscaledTimeUs / 1e6);
  ++frameCount;
}

void Time::Reset() {
  time = unscaledTime = deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  frameCount = 0;
  timeUs = unscaledTimeUs = deltaTimeUs = unscaledDeltaTimeUs = 0;
}
