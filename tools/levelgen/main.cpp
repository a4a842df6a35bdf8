/*
 * Passes the arguments, without the program name, to RunLevelTool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "levelgen/cli.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return levelgen::RunLevelTool(args, std::cout, std::cerr);
}
