#include "engine/log.hpp"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/clock.hpp"

namespace {
struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool quiet = false;
  int nextSink = 1;
  int errors = 0;
  std::map<int, Debug::Sink> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
void Write(const char* level, const std::string& line) {
  auto& s = State();
  std::map<int, Debug::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    std::string text = std::string(level) == "LOG" ? line : std::string(level) + ": " + line;
    if (!s.quiet) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file.is_open()) {
      // The file is read later, next to events.jsonl: each line carries its wall-clock time.
      s.file << Clock::FormatIsoLocalOffset(Clock::Now()) << ' ' << text << '\n';
      s.file.flush();
    }
    if (std::string(level) == "ERROR") ++s.errors;
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
}
}  // namespace

void Debug::Log(const std::string& line) { Write("LOG", line); }
void Debug::LogWarning(const std::string& line) { Write("WARNING", line); }
void Debug::LogError(const std::string& line) { Write("ERROR", line); }

void Debug::SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}
void Debug::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}
int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}
void Debug::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}
int Debug::ErrorCount() {
  std::lock_guard lock(State().mutex);
  return State().errors;
}
