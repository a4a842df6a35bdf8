#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace levelgen {

// The tintloop-levels command (args without the program name):
//   solve FILE [--expansions N] [--seconds S]
//   generate --kind normal|hard|special|old --from N --to M --seed S --out DIR [--jobs J]
//   verify DIR [--jobs J]
//   stats DIR [--jobs J] [--seconds S] [--svg FILE]
//   plot ASSETS_DIR --out FILE [--jobs J] [--seconds S]
// Returns the exit code.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levelgen
