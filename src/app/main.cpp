#include <iostream>

#include "app/GameApp.hpp"
#include "app/Options.hpp"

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
  GameApp app(options);
  if (!app.Init()) return 1;
  return app.Run();
}
