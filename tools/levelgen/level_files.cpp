/*
 * Finds, reads and writes numbered level files, and spreads work over threads. ListLevelFiles
 * combines the helpers: KindOfDir settles the layout from the path where it can, FileNumber
 * filters the names, and ReadText is needed only for folders of unknown kind.
 */
#include "levelgen/level_files.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace levelgen {

namespace fs = std::filesystem;

// The whole middle part must be a positive number that fits an int, so "Lv_12a.json" and
// "Lv_0.json" both give 0.
int FileNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string head = "Lv_", tail = ".json";
  if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return 0;
  int n = 0;
  const char* first = name.data() + head.size();
  const char* last = name.data() + name.size() - tail.size();
  auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && end == last && n > 0 ? n : 0;
}

// Compares path text only, so the folder need not exist. The match must begin at a path separator:
// "mylevels" is not "levels".
std::optional<LevelKind> KindOfDir(const fs::path& dir) {
  const std::string d = fs::absolute(dir).lexically_normal().generic_string();
  auto endsWith = [&](const std::string& s) {
    std::string t = d;
    while (!t.empty() && t.back() == '/') t.pop_back();
    return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0 &&
           (t.size() == s.size() || t[t.size() - s.size() - 1] == '/');
  };
  for (LevelKind k : {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old})
    if (endsWith(KindDir(k))) return k;
  return std::nullopt;
}

bool IsAssetsRoot(const fs::path& dir) {
  for (LevelKind k : {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old})
    if (fs::is_directory(dir / KindDir(k))) return true;
  return false;
}

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The inner block closes the stream before the rename, and a failed flush returns early, leaving
// the old file in place. A leftover ".tmp" is ignored by ListLevelFiles, as FileNumber gives 0 for
// it.
bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

std::vector<LevelFile> ListLevelFiles(const fs::path& dir) {
  std::vector<LevelFile> files;
  std::error_code ec;
  const auto kind = KindOfDir(dir);
  // With the error code, a missing folder yields an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const int n = FileNumber(entry.path());
    if (n == 0) continue;
    LevelFile f;
    f.path = entry.path();
    f.number = n;
    f.kind = kind;
    if (kind) {
      f.older = OlderLayout(*kind);
    } else {
      auto text = ReadText(entry.path());
      f.older = text && text->find("\"ids\"") != std::string::npos && text->find("\"data\"") == std::string::npos;
    }
    files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  return files;
}

int DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

// Threads take the next index from a shared counter, so work must be thread-safe and must not
// depend on order. The calling thread works too.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work,
                 const std::function<void(int)>& progress) {
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex progressLock;
  auto run = [&] {
    for (int i = next++; i < count; i = next++) {
      work(i);
      // Counted before the lock is taken, so progress may see 5 before 4.
      const int d = ++done;
      if (progress) {
        std::lock_guard<std::mutex> lock(progressLock);
        progress(d);
      }
    }
  };
  jobs = std::clamp(jobs, 1, std::max(1, count));
  std::vector<std::thread> threads;
  for (int t = 1; t < jobs; ++t) threads.emplace_back(run);
  run();
  // The threads use this function's locals by reference and must end before it returns.
  for (auto& t : threads) t.join();
}

}  // namespace levelgen
