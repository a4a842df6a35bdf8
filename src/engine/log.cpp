/*
 * Turns each message into one escaped line and sends it to stderr, the log file and the registered
 * sinks. The three Log methods differ only in the level they pass to Write, which does the work.
 * Everything shared sits in a single LogState, and its mutex is held for every access to it, but
 * not while sinks run.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/clock.hpp"
#include "engine/line_file.hpp"

namespace {
struct LogState {
  std::mutex mutex;
  LineFile file;
  std::string path;
  bool writeFailed = false;  // warned once, on stderr and to the sinks
  bool quiet = false;
  int nextSink = 1;
  int errors = 0;
  std::map<int, Debug::Sink> sinks;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState s;
  return s;
}
// One line whatever it holds: control characters escaped (a line break in a
// logged value cannot forge a line of its own) and a huge value cut, with its
// full length said.
std::string OneLine(const std::string& line) {
  std::string out;
  const size_t keep = std::min(line.size(), Debug::kMaxLineBytes);
  out.reserve(keep + 32);
  size_t i = 0;
  for (; i < keep; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
      continue;
    }
    static const char* hex = "0123456789abcdef";
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      // Two hex digits, high half first: byte 0x1b gives hex[1] and hex[11], written as \x1b.
      default: out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    }
  }
  if (i < line.size()) {
    // Never end inside a UTF-8 sequence.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    // The loop above removed the continuation bytes; this removes their lead byte. A cut after E2
    // 82 of the three-byte E2 82 AC drops both. A multi-byte character that ends exactly at the
    // cut goes too.
    if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0xC0) out.pop_back();
    out += "… (cut; " + std::to_string(line.size()) + " bytes in all)";
  }
  return out;
}

void Write(const char* level, const std::string& raw) {
  auto& s = State();
  const std::string line = OneLine(raw);
  std::map<int, Debug::Sink> sinks;
  std::string failure;
  {
    std::lock_guard lock(s.mutex);
    std::string text = std::string(level) == "LOG" ? line : std::string(level) + ": " + line;
    if (!s.quiet) std::fprintf(stderr, "%s\n", text.c_str());
    std::string error;
    // Append comes before the writeFailed test, so later lines are still tried after a failure and
    // shorter ones may fit; the flag only keeps the warning from repeating.
    if (s.file.IsOpen() && !s.file.Append(Clock::FormatIsoLocalOffset(Clock::Now()) + ' ' + text, &error) && !s.writeFailed) {
      s.writeFailed = true;
      failure = "Debug: cannot write " + s.path + " (" + error + "); log lines that do not fit go to stderr only";
      std::fprintf(stderr, "WARNING: %s\n", failure.c_str());
    }
    if (std::string(level) == "ERROR") ++s.errors;
    // Copied so the sinks can be called after the lock is released: a sink that calls RemoveSink
    // or ErrorCount would otherwise lock the same mutex twice. A sink removed during this round
    // may still get the line.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
  // Handed straight to the sinks, since going through Write would try the failing file again.
  if (!failure.empty())
    for (auto& [id, sink] : sinks) sink("WARNING", failure);
}
}  // namespace

void Debug::Log(const std::string& line) { Write("LOG", line); }
void Debug::LogWarning(const std::string& line) { Write("WARNING", line); }
void Debug::LogError(const std::string& line) { Write("ERROR", line); }

void Debug::SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.file.Close();
  s.path = path;
  // A new file gets its own first warning. An empty path just leaves the file closed.
  s.writeFailed = false;
  std::string error;
  if (!path.empty() && !s.file.Open(path, &error)) std::fprintf(stderr, "WARNING: Debug: %s\n", error.c_str());
}
void Debug::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}
int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused after RemoveSink, so an old id cannot remove a newer
  // sink. The map also keeps sinks in the order they were added.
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

void Debug::SetLogSpaceLeftForTests(long long bytes) {
  std::lock_guard lock(State().mutex);
  State().file.SetSpaceLeftForTests(bytes);
}
