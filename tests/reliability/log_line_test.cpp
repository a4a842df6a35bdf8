// A logged value cannot forge log lines or make one huge line: control
// characters are escaped and a long line is cut with its full length said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(LogLines, EveryLineStaysOneBoundedLine) {
  struct Case {
    std::string value;
    std::string expected;  // the start of the line as written
    bool cut;
  };
  const std::string huge(5'000'000, 'x');
  const std::string utf8Tail = std::string(Debug::kMaxLineBytes - 1, 'a') + "é" + "tail";
  const Case cases[] = {
      {"title\nERROR: forged", "title\\nERROR: forged", false},
      {"a\r\nb\tc\x1b[31m\x7f", "a\\r\\nb\\tc\\x1b[31m\\x7f", false},
      {"plain ünïcode", "plain ünïcode", false},
      {huge, std::string(Debug::kMaxLineBytes, 'x') + "… (cut; 5000000 bytes in all)", true},
      {utf8Tail, std::string(Debug::kMaxLineBytes - 1, 'a') + "… (cut;", true},  // never half a character
  };
  test_support::TempDir dir;
  const std::string file = dir / "log.txt";
  std::vector<std::string> seen;
  const int sink = Debug::AddSink([&](const std::string&, const std::string& l) { seen.push_back(l); });
  Debug::SetQuiet(true);
  Debug::SetLogFile(file);
  for (const Case& c : cases) Debug::LogWarning(c.value);
  Debug::SetLogFile("");
  Debug::SetQuiet(false);
  Debug::RemoveSink(sink);

  ASSERT_EQ(seen.size(), std::size(cases));
  const std::string written = Files::ReadAll(file).value_or("");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), static_cast<long>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].rfind(cases[i].expected, 0), 0u) << seen[i].substr(0, 80);
    EXPECT_LT(seen[i].size(), Debug::kMaxLineBytes + 64);
    EXPECT_EQ(seen[i].find('\n'), std::string::npos);
    EXPECT_EQ(seen[i].find("bytes in all") != std::string::npos, cases[i].cut);
  }
}

}  // namespace
