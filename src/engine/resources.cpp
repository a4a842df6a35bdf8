/*
 * Maps resource names to files below one root folder and reads them as text. LoadText and Exists
 * both go through FilePath, which asks IsSafeName before it builds a path, so a refused name never
 * reaches the disk. The root is shared state: FindAssetsRoot only returns a folder, and it takes
 * effect once the caller passes it to SetRoot.
 */
#include "engine/resources.hpp"

#include <filesystem>

#include "engine/files.hpp"
#include "engine/log.hpp"

namespace fs = std::filesystem;

namespace {
std::string& RootPath() {
  static std::string root = "assets";
  return root;
}

bool IsDir(const fs::path& p) {
  // The error_code overload reports a missing or unreadable folder as false instead of throwing.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool LooksAbsolute(const std::string& path) {
  if (path[0] == '/' || path[0] == '\\') return true;
  // "C:..." would be absolute on Windows; refuse it everywhere.
  return path.size() >= 2 && path[1] == ':';
}
}  // namespace

void Resources::SetRoot(const std::string& path) { RootPath() = path; }
std::string Resources::Root() { return RootPath(); }

bool Resources::IsSafeName(const std::string& path) {
  if (path.empty() || LooksAbsolute(path)) return false;
  if (path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // Checks each part between slashes of either kind: "a/../b" gives "a", then "..", and is
  // refused, while "a..b" is a single part and passes. After the last part start is size + 1,
  // which ends the loop.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::FilePath(const std::string& path) {
  if (!IsSafeName(path)) {
    Debug::LogError("Resources: refused resource name \"" + path + "\"");
    return std::nullopt;
  }
  fs::path file = fs::path(RootPath()) / path;
  // Any dot inside the last part counts as an extension: "Lv_5" becomes "Lv_5.json", but "Lv_1.5"
  // stays as it is.
  if (!file.has_extension()) file += ".json";
  return file.string();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = FilePath(path);
  if (!file) return std::nullopt;
  return Files::ReadAll(*file);
}

bool Resources::Exists(const std::string& path) {
  auto file = FilePath(path);
  std::error_code ec;
  return file && fs::is_regular_file(*file, ec);
}

std::string Resources::FindAssetsRoot(const std::string& exeDir, const std::string& sourceDir,
                                      const std::string& override) {
  if (!override.empty()) {
    // A missing override is still returned, so the other candidates are not tried in its place.
    if (!IsDir(override)) Debug::LogWarning("Resources: assets folder " + override + " not found");
    return override;
  }
  if (!exeDir.empty()) {
    for (fs::path candidate : {fs::path(exeDir) / "assets", fs::path(exeDir) / ".." / "assets"}) {
      if (IsDir(candidate)) return candidate.lexically_normal().string();
    }
  }
  fs::path fallback = (sourceDir.empty() ? fs::path(".") : fs::path(sourceDir)) / "assets";
  if (!IsDir(fallback)) Debug::LogWarning("Resources: no assets folder found; using " + fallback.string());
  return fallback.lexically_normal().string();
}
