#include "engine/data_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::unique_ptr<DataLock> DataLock::Acquire(const std::string& dir, std::string* why) {
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (why) *why = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (why) {
      char buf[32] = {};
      ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
      while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
      *why = err == EWOULDBLOCK ? "the game is already running on " + dir + (pid.empty() ? "" : " (process " + pid + ")")
                                : "cannot lock " + path + ": " + std::strerror(err);
    }
    ::close(fd);
    return nullptr;
  }
  // The holder's process id, for the message a second start prints.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)::pwrite(fd, pid.data(), pid.size(), 0);
  return std::unique_ptr<DataLock>(new DataLock(fd));
}

DataLock::~DataLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}
