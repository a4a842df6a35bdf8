/*
 * Checks what line-based files look like after writes fail for lack of space. A settable limit
 * simulates the full disk, first on LineFile directly and then on the event sink and the log file.
 * After the limit is lifted the files are read back to show that failed lines left no trace. The
 * sink and log are static, so the second test closes both.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/line_file.hpp"
#include "engine/log.hpp"
#include "sdk/event_sink.hpp"
#include "test_util.hpp"

using namespace services_test;

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}
}  // namespace

TEST(LineFileTest, AFullDiskNeverLeavesATornLine) {
  TempDir dir;
  const std::string path = dir / "events.jsonl";
  // There is no line break at the end, so the first Append has to start a new line or it would
  // join this fragment.
  WriteFile(path, "{\"torn by a crash\": tr");  // what a killed run may leave
  LineFile f;
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(f.Append("{\"n\":1}"));
  // The next line is 31 bytes before its line break, so 12 bytes of room would cut it in the
  // middle.
  f.SetSpaceLeftForTests(12);
  std::string error;
  EXPECT_FALSE(f.Append("{\"n\":2,\"long\":\"enough to tear\"}", &error));
  EXPECT_FALSE(error.empty());
  f.SetSpaceLeftForTests(-1);
  ASSERT_TRUE(f.Append("{\"n\":3}"));
  EXPECT_EQ(Lines(ReadFile(path)), (std::vector<std::string>{"{\"torn by a crash\": tr", "{\"n\":1}", "{\"n\":3}"}));
}

TEST(LineFileTest, EventsAndLogWarnOnceOnTheFirstFailedWrite) {
  TempDir dir;
  LogCapture warnings("WARNING");
  sdk::EventSink::Open(dir.str());
  Debug::SetLogFile(dir / "tintloop.log");
  sdk::EventSink::Record("analytics", "before", nlohmann::ordered_json::object());
  sdk::EventSink::SetSpaceLeftForTests(0);
  Debug::SetLogSpaceLeftForTests(0);
  for (int i = 0; i < 5; ++i) {
    sdk::EventSink::Record("analytics", "lost_" + std::to_string(i), nlohmann::ordered_json::object());
    Debug::Log("line " + std::to_string(i));
  }
  // Sorts the captured warnings by the file they name; ten failed writes should give just one for
  // each file.
  size_t eventWarnings = 0, logWarnings = 0;
  for (auto& l : warnings.lines) {
    eventWarnings += l.find("events.jsonl") != std::string::npos;
    logWarnings += l.find("tintloop.log") != std::string::npos;
  }
  EXPECT_EQ(eventWarnings, 1u);
  EXPECT_EQ(logWarnings, 1u);
  sdk::EventSink::SetSpaceLeftForTests(-1);
  sdk::EventSink::Record("analytics", "after", nlohmann::ordered_json::object());
  sdk::EventSink::Close();
  Debug::SetLogFile("");

  auto events = Lines(ReadFile(dir / "events.jsonl"));
  // Only "before" and "after" remain; the five lost events left not even a partial line.
  ASSERT_EQ(events.size(), 2u);
  for (auto& l : events) EXPECT_FALSE(nlohmann::json::parse(l, nullptr, false).is_discarded()) << l;
  EXPECT_NE(events[1].find("after"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "tintloop.log").find("line 0"), std::string::npos);
}
