#pragma once
#include <optional>
#include <string>

// Command-line options of the game binary.
struct Options {
  bool headless = false;
  std::string script;        // console script file, "-" for standard input
  std::string dataDir;
  std::string assets;
  std::optional<unsigned long long> seed;
  std::string now;           // ISO-8601 wall clock start
  int screenW = 540, screenH = 960;
  std::string screenshot;
  float at = 2.f;
  int autoplay = 0;
  std::string remoteConfig;  // URL, or "none"
  std::string notificationCallback;
  bool freshData = false;    // start from an empty data directory (tests)
  bool noSplash = false;     // start straight in the game scene
  bool devKeys = false;      // Space skips the level, S opens a special level
  bool help = false;

  static constexpr double kMaxAtSeconds = 3600;      // a screenshot moment within the first hour
  static constexpr long long kMaxAutoplay = 100000;  // levels one autoplay run may play

  // Parses argv; returns an error text for a bad option.
  static std::optional<std::string> Parse(int argc, char** argv, Options& out);
  static const char* Usage();
};
