/*
 * Gives a test a directory of its own that lives as long as its TempDir object, with helpers that
 * write and read whole files in binary mode, so line ends stay as given.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace test_support {
// A fresh directory under the system temp folder, removed at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tintloop-test") {
    // One counter for the whole process keeps two directories apart when they are made within the
    // same clock tick. The process id separates test programs running side by side.
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Two copies would share one path, and the first to go would delete the other's files.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Writes `text` to a file below the directory, making its folders.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void TempDir::Write(const std::string& relative, const std::string& text) const { WriteFile(*this / relative, text); }
}  // namespace test_support
