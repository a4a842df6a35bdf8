#pragma once
#include "engine/http.hpp"

// Test worlds run game time far faster than the wall clock, so a request on
// the HTTP worker (a file:// remote config, a loopback lookup) could answer
// after any number of frames. Each frame first waits for the worker
// (Http::AwaitIdle) so every answer arrives in the next frame, whatever the
// machine's load.
namespace test_support {
constexpr int kHttpWaitMs = 5000;
}  // namespace test_support
