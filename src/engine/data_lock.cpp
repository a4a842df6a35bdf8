/*
 * Takes a folder's lock with a non-blocking flock on a file in it and hands the open descriptor to
 * the returned object, whose destructor closes it. The lock alone decides who may run. The process
 * id in the file serves only the message a refused start gives, so a missing or stale number
 * cannot block anyone.
 */
#include "engine/data_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

namespace {
// The process id written in the lock file, when that process runs now.
std::optional<long> RunningHolder(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(buf, &end, 10);
  // Zero or a negative id would make kill address process groups, and one too large for pid_t
  // would change in the cast below.
  if (end == buf || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  // Signal 0 delivers nothing and only checks that the process exists. EPERM also means it runs,
  // under another user.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return std::nullopt;
  return pid;
}
}  // namespace

std::unique_ptr<DataLock> DataLock::Acquire(const std::string& dir, std::string* why, Refusal* refusal) {
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  auto refuse = [&](Refusal r, std::string text) -> std::unique_ptr<DataLock> {
    if (refusal) *refusal = r;
    if (why) *why = std::move(text);
    return nullptr;
  };
  if (refusal) *refusal = Refusal::None;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return refuse(Refusal::CannotOpen, "cannot open " + path + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, since the calls below may overwrite errno.
    const int err = errno;
    std::unique_ptr<DataLock> none;
    if (err == EWOULDBLOCK) {
      const auto holder = RunningHolder(fd);
      none = refuse(Refusal::Held, holder ? "the game is already running on " + dir + " (process " +
                                                std::to_string(*holder) + ")"
                                          : dir + " is in use by another process");
    } else {
      none = refuse(Refusal::CannotOpen, "cannot lock " + path + ": " + std::strerror(err));
    }
    ::close(fd);
    return none;
  }
  // The holder's process id, for the message a second start prints.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Written only with the lock held, so a refused start leaves the holder's number in place.
  if (::ftruncate(fd, 0) == 0) (void)::pwrite(fd, pid.data(), pid.size(), 0);
  return std::unique_ptr<DataLock>(new DataLock(fd));
}

DataLock::~DataLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}
