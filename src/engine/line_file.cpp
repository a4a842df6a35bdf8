/*
 * Appends text lines to one regular file through a POSIX descriptor, undoing a line that was only
 * partly written. Open must succeed before Append does anything, and fd_ is -1 whenever no file is
 * held, which makes Close harmless to repeat.
 */
#include "engine/line_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

LineFile::~LineFile() { Close(); }

bool LineFile::Open(const std::string& path, std::string* error) {
  Close();
  // Read access is needed for the pread of the last byte below; O_APPEND puts each write at the
  // current end of the file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
    // Set after close, which may itself change errno, so the message below reports this refusal.
    errno = EINVAL;
  }
  if (fd < 0) {
    if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return false;
  }
  fd_ = fd;
  if (st.st_size > 0) {
    char last = '\n';
    if (::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') (void)::write(fd_, "\n", 1);
  }
  return true;
}

void LineFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LineFile::Append(const std::string& line, std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "not open";
    return false;
  }
  const std::string text = line + "\n";
  struct stat st {};
  // The size to cut back to if the write fails; -1 means it is unknown and nothing is cut.
  const off_t before = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
  size_t want = text.size();
  bool simulatedFull = false;
  if (spaceLeft_ >= 0 && static_cast<long long>(want) > spaceLeft_) {
    want = static_cast<size_t>(spaceLeft_);  // the disk takes only this much
    simulatedFull = true;
  }
  size_t done = 0;
  int err = 0;
  while (done < want) {
    ssize_t n = ::write(fd_, text.data() + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Bytes that are cut off again still use up the simulated space: with 5 left, an 8-byte line
  // writes 5, is removed, and leaves 0.
  if (spaceLeft_ >= 0) spaceLeft_ -= static_cast<long long>(done);
  if (done == text.size()) return true;
  if (simulatedFull && err == 0) err = ENOSPC;
  // Take back the part that made it, so the file ends on a whole line.
  if (done > 0 && before >= 0) (void)::ftruncate(fd_, before);
  if (error) *error = std::strerror(err ? err : EIO);
  return false;
}
