#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/generator.hpp"

namespace levelgen {

// One "Lv_N.json" file on disk.
struct LevelFile {
  std::filesystem::path path;
  int number = 0;
  std::optional<LevelKind> kind;  // from the folder name, when it is one of the game's
  bool older = false;             // the "ids" layout
};

// "Lv_12.json" -> 12; 0 for any other name.
int FileNumber(const std::filesystem::path& file);
// The kind a folder holds, judged by its path ("…/Level2Step/LevelHard" -> hard).
std::optional<LevelKind> KindOfDir(const std::filesystem::path& dir);
// True when `dir` holds the game's level folders rather than level files.
bool IsAssetsRoot(const std::filesystem::path& dir);
// The level files of one folder, by number. The layout is the folder's, or,
// for an unknown folder, judged from each file ("ids" means the older layout).
std::vector<LevelFile> ListLevelFiles(const std::filesystem::path& dir);

std::optional<std::string> ReadText(const std::filesystem::path& file);
// Write-then-rename so an interrupted run never leaves half a file.
bool WriteText(const std::filesystem::path& file, const std::string& text);

// Runs work(i) for i in [0, count) on `jobs` threads; progress(done) after each.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work,
                 const std::function<void(int)>& progress = {});
int DefaultJobs();

}  // namespace levelgen
