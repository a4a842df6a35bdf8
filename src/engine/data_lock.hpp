#pragma once
#include <memory>
#include <string>

// One game per data folder: an advisory lock on `<dir>/tintloop.lock` held
// for as long as the object lives. The lock goes with the process, so a
// crashed or killed game never leaves the folder locked.
class DataLock {
 public:
  static constexpr const char* kFileName = "tintloop.lock";

  enum class Refusal { None, Held, CannotOpen };
  // The lock, or nullptr when another process holds it (Held) or the lock
  // file cannot be made or opened, as in a read-only folder (CannotOpen);
  // `why` then says which, naming the holder's process only while that
  // process really runs.
  static std::unique_ptr<DataLock> Acquire(const std::string& dir, std::string* why, Refusal* refusal = nullptr);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
