#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

// One report that left the game for an outside service.
struct SdkEvent {
  double t = 0;         // game time in seconds when it was sent
  std::string channel;  // "analytics", "user_property", "screen_view", "attribution", "ad_revenue", "social"
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();  // in the order sent, values as typed
  std::optional<double> value;
  std::string time;     // local wall-clock time when sent, ISO 8601 with offset
  std::string run;      // the run that sent it (RunId)
};

// Where the local services deliver: `<data>/events.jsonl` (one JSON line per
// event) and a short in-memory window of the latest events that tests and the
// console read; a long session's events live in the file, not in memory. Main thread.
class EventSink {
 public:
  // How many of the latest events stay readable in memory.
  static constexpr size_t kEventsKept = 1024;

  // Appends to `<dataDir>/events.jsonl` from now on; empty dir = memory only.
  static void Open(const std::string& dataDir);
  static void Close();
  static std::string FilePath();  // empty when no file is open

  static void Record(SdkEvent event);
  static void Record(const std::string& channel, const std::string& name,
                     nlohmann::ordered_json params = nlohmann::ordered_json::object(),
                     std::optional<double> value = std::nullopt);

  // The events since the last Clear, at most the latest kEventsKept.
  static const std::deque<SdkEvent>& All();
  // Events recorded since the previous TakeNew (the console's `events`), at
  // most the latest kEventsKept.
  static std::vector<SdkEvent> TakeNew();
  static void Clear();

  // Test-only: the journal's disk fills up after `bytes` more bytes.
  static void SetSpaceLeftForTests(long long bytes);
  // {"t": …, "channel": …, "name": …, "params": {…}, "value": …, "time": …, "run": …}
  static std::string ToLine(const SdkEvent& event);
  // This process's run: 16 hex digits drawn once, so lines of one run can be
  // told from the next (game time restarts at 0 each run).
  static const std::string& RunId();
};

}  // namespace sdk
