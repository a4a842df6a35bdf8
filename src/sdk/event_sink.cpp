#include "sdk/event_sink.hpp"

#include <cstdio>
#include <filesystem>
#include <random>
#include <algorithm>

#include "engine/clock.hpp"
#include "engine/files.hpp"
#include "engine/line_file.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"

namespace sdk {
namespace {
struct SinkState {
  std::deque<SdkEvent> events;  // the latest kEventsKept; the file holds the rest
  size_t recorded = 0;          // events recorded since the last Clear
  size_t readUpTo = 0;          // value of `recorded` at the previous TakeNew
  std::string path;
  LineFile file;
  bool writeFailed = false;  // warned once; later failures stay quiet
};
SinkState& S() {
  static SinkState s;
  return s;
}
}  // namespace

void EventSink::Open(const std::string& dataDir) {
  Close();
  if (dataDir.empty()) return;
  if (!Files::EnsureDir(dataDir)) {
    Debug::LogError("EventSink: cannot create " + dataDir + "; events are not written");
    return;
  }
  auto& s = S();
  s.path = (std::filesystem::path(dataDir) / "events.jsonl").string();
  std::string error;
  if (!s.file.Open(s.path, &error)) {
    Debug::LogError("EventSink: " + error + "; events are not written");
    s.path.clear();
  }
}

void EventSink::Close() {
  auto& s = S();
  s.file.Close();
  s.path.clear();
  s.writeFailed = false;
}

std::string EventSink::FilePath() { return S().path; }

void EventSink::Record(SdkEvent event) {
  auto& s = S();
  std::string error;
  if (s.file.IsOpen() && !s.file.Append(ToLine(event), &error) && !s.writeFailed) {
    s.writeFailed = true;
    Debug::LogWarning("EventSink: cannot write " + s.path + " (" + error +
                      "); events that do not fit are lost");
  } else if (s.file.IsOpen() && error.empty() && s.writeFailed) {
    s.writeFailed = false;  // space again: warn once more should it fill up again
  }
  s.events.push_back(std::move(event));
  if (s.events.size() > EventSink::kEventsKept) s.events.pop_front();
  ++s.recorded;
}

void EventSink::Record(const std::string& channel, const std::string& name, nlohmann::ordered_json params,
                       std::optional<double> value) {
  SdkEvent e;
  e.t = static_cast<double>(Time::timeUs) / 1e6;  // exact frame steps, not float noise
  e.channel = channel;
  e.name = name;
  e.params = params.is_object() ? std::move(params) : nlohmann::ordered_json::object();
  e.value = value;
  e.time = Clock::FormatIsoLocalOffset(Clock::Now());
  e.run = RunId();
  Record(std::move(e));
}

const std::deque<SdkEvent>& EventSink::All() { return S().events; }

std::vector<SdkEvent> EventSink::TakeNew() {
  auto& s = S();
  // Events older than the kept window are only in the file now.
  const size_t unread = std::min(s.recorded - s.readUpTo, s.events.size());
  std::vector<SdkEvent> out(s.events.end() - static_cast<std::ptrdiff_t>(unread), s.events.end());
  s.readUpTo = s.recorded;
  return out;
}

void EventSink::Clear() {
  auto& s = S();
  s.events.clear();
  s.events.shrink_to_fit();
  s.recorded = 0;
  s.readUpTo = 0;
}

const std::string& EventSink::RunId() {
  static const std::string id = [] {
    std::random_device rd;  // not the game's seeded generator: runs with one --seed still differ
    const unsigned long long v = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", v);
    return std::string(text);
  }();
  return id;
}

void EventSink::SetSpaceLeftForTests(long long bytes) { S().file.SetSpaceLeftForTests(bytes); }

std::string EventSink::ToLine(const SdkEvent& event) {
  nlohmann::ordered_json j;
  j["t"] = event.t;
  j["channel"] = event.channel;
  j["name"] = event.name;
  j["params"] = event.params;
  if (event.value) j["value"] = *event.value;
  if (!event.time.empty()) j["time"] = event.time;
  if (!event.run.empty()) j["run"] = event.run;
  // Texts from outside (remote values, names) may hold broken UTF-8; never throw here.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
