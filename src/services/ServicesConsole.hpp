#pragma once
#include <sstream>
#include <string>

// Console commands for the device answers the services read:
// `lang CODE`, `geo CODE` / `geo error`, `net online` / `net offline`.
// The app's console hooks register them; each sets `error` on bad input.
namespace ServicesConsole {
void Lang(std::istringstream& args, std::string& error);
void Net(std::istringstream& args, std::string& error);
void Geo(std::istringstream& args, std::string& error);
}  // namespace ServicesConsole
