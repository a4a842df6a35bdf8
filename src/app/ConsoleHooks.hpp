#pragma once
#include <functional>
#include <map>
#include <sstream>
#include <string>

// Console commands that belong to one part of the game (press, goto,
// profile, ad, net, ...) register here; each reads its arguments from the
// stream and sets `error` on bad input.
class ConsoleHooks {
 public:
  using Handler = std::function<void(std::istringstream& args, std::string& error)>;
  static void Register(const std::string& command, Handler handler);
  static bool Run(const std::string& command, std::istringstream& args, std::string& error);
  static void RegisterDefaults();  // the commands of the game itself

 private:
  static inline std::map<std::string, Handler> handlers_;
};
