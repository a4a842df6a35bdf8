#pragma once
#include <chrono>
#include <thread>

#include "engine/http.hpp"

namespace test_support {
// Test worlds run game time far faster than the wall clock, so a request on
// the HTTP worker (a file:// remote config, a loopback lookup) could answer
// after any number of frames. Waiting for the worker before each frame makes
// every answer arrive in the next frame, whatever the machine's load.
inline void AwaitHttp(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Http::InFlight() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}
}  // namespace test_support
