#pragma once
#include <streambuf>

// Reads a file descriptor (the console's standard input) as a stream that
// ends when a quit signal arrives, so a console waiting for its next line
// still leaves through the quit path. std::cin would wait on.
class InterruptibleInput : public std::streambuf {
 public:
  explicit InterruptibleInput(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  char buffer_[4096];
};
