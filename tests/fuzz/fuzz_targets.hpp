#pragma once
#include <functional>
#include <string>
#include <vector>

// The readers of outside text, each wrapped as a fuzz target: the level
// decoder, the profile reader, the settings store and the remote
// configuration. A target runs one input through the real code and checks
// what must hold for any input: no crash, the game keeps a usable value, and
// an input that is refused leaves a log line saying so. Shared by the
// deterministic mutation loop (a CTest) and the libFuzzer programs.
namespace fuzz {

struct Target {
  std::string name;
  std::function<void()> setUp;     // once, before the first input
  std::function<void()> tearDown;  // once, after the last input
  // One input; returns what went wrong ("" when every check held).
  std::function<std::string(const std::string& input)> run;
  std::vector<std::string> seeds;  // well-formed inputs to mutate
  bool valueMutations = false;     // mutate numbers only (the input must still parse to reach the code)
};

Target LevelDecoderTarget();
Target ProfileReaderTarget();
Target ProfileInGameTarget();  // a mutated profile through the whole game scene: slow, few inputs
Target SettingsStoreTarget();
Target RemoteConfigTarget();

// Warnings and errors logged since the process started (every target's
// "refused with a log line" check counts on it).
int ProblemLines();

}  // namespace fuzz
