#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Plain-line log to stderr and <data>/tintloop.log. Never log a token, key or pass code.
// Every line stays one line: control characters are escaped (\n, \x1b) and a
// line longer than kMaxLineBytes is cut with a note of its full length.
class Debug {
 public:
  static constexpr size_t kMaxLineBytes = 4096;
  static void Log(const std::string& line);
  static void LogWarning(const std::string& line);
  static void LogError(const std::string& line);

  // Opens (appends to) the log file; before this, lines go to stderr only.
  static void SetLogFile(const std::string& path);
  static void SetQuiet(bool quiet);  // stop echoing to stderr (tests)
  // Observers see every line ("LOG", "WARNING", "ERROR", text); used by tests.
  using Sink = std::function<void(const std::string& level, const std::string& line)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static int ErrorCount();
  // Test-only: the log file's disk fills up after `bytes` more bytes.
  static void SetLogSpaceLeftForTests(long long bytes);
};
