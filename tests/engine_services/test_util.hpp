/*
 * Gives the engine service tests their shared helpers: short names for the temporary folder and
 * file functions, and a scoped recorder of log lines.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/log.hpp"

#include "support/TempDir.hpp"

namespace services_test {
using test_support::TempDir;
using test_support::ReadFile;
using test_support::WriteFile;

// Records log lines of one level while alive; keeps stderr quiet meanwhile.
class LogCapture {
 public:
  explicit LogCapture(std::string level = "ERROR") : level_(std::move(level)) {
    Debug::SetQuiet(true);
    // The sink keeps a pointer to this object, so the capture must stay at one address until its
    // destructor removes the sink. Inside the lambda, level is the level of the logged line and
    // level_ the one wanted.
    id_ = Debug::AddSink([this](const std::string& level, const std::string& line) {
      if (level == level_) lines.push_back(line);
    });
  }
  ~LogCapture() {
    Debug::RemoveSink(id_);
    Debug::SetQuiet(false);
  }
  bool Contains(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  std::string level_;
  int id_ = 0;
};

}  // namespace services_test
