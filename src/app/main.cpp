#include <iostream>

#include "app/GameApp.hpp"
#include "app/Options.hpp"
#include "engine/quit_signals.hpp"

int main(int argc, char** argv) {
  Options options;
  if (auto error = Options::Parse(argc, argv, options)) {
    std::cerr << "tintloop: " << *error << "\n" << Options::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << Options::Usage();
    return 0;
  }
  // Before SDL starts: it then leaves these signals to the game.
  QuitSignals::Install();
  int code = 1;
  {
    GameApp app(options);
    if (app.Init()) code = app.Run();
  }
  // A signal ended the run: its quit path has saved; leave as the signal would.
  QuitSignals::EndAsReceived();
  return code;
}
