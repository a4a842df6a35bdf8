/*
 * Builds the paths of the two UI faces, deciding for each one separately whether the given
 * directory or the system folder supplies it.
 */
#include "platform/font_files.hpp"

#include <filesystem>
#include <system_error>

namespace {
constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularName = "DejaVuSans.ttf";
constexpr const char* kBoldName = "DejaVuSans-Bold.ttf";

std::string Pick(const std::string& directory, const char* name) {
  std::error_code ec;
  if (!directory.empty()) {
    auto candidate = std::filesystem::path(directory) / name;
    // The error_code overload makes a failed lookup count as "not found" instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return (std::filesystem::path(kSystemDir) / name).string();
}
}  // namespace

FontFiles FontFiles::Default(const std::string& directory) {
  return FontFiles{Pick(directory, kRegularName), Pick(directory, kBoldName)};
}
