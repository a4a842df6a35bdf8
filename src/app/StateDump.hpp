#pragma once
#include <nlohmann/json.hpp>

// The `state` line of the console: what a reviewer needs to see of the game.
namespace StateDump {
nlohmann::ordered_json Build();
// Looks up a dotted path ("sticks.0.hops.1.type"); null when absent.
nlohmann::ordered_json At(const nlohmann::ordered_json& root, const std::string& path);
}  // namespace StateDump
