#pragma once
#include <memory>
#include <string>

// One game per data folder: an advisory lock on `<dir>/tintloop.lock` held
// for as long as the object lives. The lock goes with the process, so a
// crashed or killed game never leaves the folder locked.
class DataLock {
 public:
  static constexpr const char* kFileName = "tintloop.lock";

  // The lock, or nullptr when another process holds it (or the folder cannot
  // be used); `why` then says which, naming the holder's process id if known.
  static std::unique_ptr<DataLock> Acquire(const std::string& dir, std::string* why);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
