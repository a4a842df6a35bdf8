#pragma once
#include <string>

// The two UI faces. Empty paths fall back to the system DejaVu files.
struct FontFiles {
  std::string regular;
  std::string bold;

  // DejaVu Sans and DejaVu Sans Bold from the system font folder. When
  // `directory` is given, DejaVuSans.ttf / DejaVuSans-Bold.ttf found there win.
  static FontFiles Default(const std::string& directory = "");
};
