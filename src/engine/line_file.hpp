#pragma once
#include <string>

// An append-only file of text lines (the log, the event journal). Each line
// goes out in one write; when the disk takes only part of it (full disk,
// quota) the part is cut off again, so the file never holds a torn line.
// Not thread-safe: callers serialise their writes.
class LineFile {
 public:
  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens (creating) `path` for appending; false with `error` set on failure.
  // A file whose last line was torn by a crash gets a line break first, so
  // the next line starts clean.
  bool Open(const std::string& path, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Appends `line` and a line break; false (nothing of it in the file) on
  // failure, with the reason in `error`.
  bool Append(const std::string& line, std::string* error = nullptr);

  // Test-only: writes fail as if the disk were full once `bytes` more are written.
  void SetSpaceLeftForTests(long long bytes) { spaceLeft_ = bytes; }

 private:
  int fd_ = -1;
  long long spaceLeft_ = -1;  // < 0: no simulated limit
};
