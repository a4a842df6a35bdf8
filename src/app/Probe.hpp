#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Read-only questions a test asks of the running game: "state" (the
// console's state line), "stick N" and "button NAME" (where they are on the
// canvas), "plan" (a solution of the board on screen), "texts" (each
// label on screen with the pixel size it was last drawn at). They change nothing;
// the test still plays by touch. Null for a question it does not know.
namespace Probe {
nlohmann::json Answer(const std::string& query);
}  // namespace Probe
