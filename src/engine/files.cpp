#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace fs = std::filesystem;

namespace {
std::atomic<Files::CrashPoint> g_crashPoint{Files::CrashPoint::None};

std::string ErrnoText() { return std::strerror(errno); }

bool WriteFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string ParentDir(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

Files::CrashPoint TakeCrashPoint() { return g_crashPoint.exchange(Files::CrashPoint::None); }

// Writes and syncs the temporary file; false (and logs) on any failure.
// Logs `message`, or hands it to the caller when it asked for the error.
void Report(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    Debug::LogError(message);
}

bool WriteTemp(const std::string& tmp, const std::string& contents, Files::CrashPoint crash, std::string* error) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Report(error, "Files: cannot create " + tmp + ": " + ErrnoText());
    return false;
  }
  if (crash == Files::CrashPoint::MidTempWrite) {
    WriteFully(fd, contents.data(), contents.size() / 2);
    ::close(fd);
    return false;
  }
  bool ok = WriteFully(fd, contents.data(), contents.size());
  if (!ok) Report(error, "Files: cannot write " + tmp + ": " + ErrnoText());
  if (ok && ::fsync(fd) != 0) {
    Report(error, "Files: cannot sync " + tmp + ": " + ErrnoText());
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Report(error, "Files: cannot close " + tmp + ": " + ErrnoText());
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}
}  // namespace

bool Files::WriteAtomic(const std::string& path, const std::string& contents, std::string* error) {
  const CrashPoint crash = TakeCrashPoint();
  const std::string tmp = path + ".tmp";
  if (!WriteTemp(tmp, contents, crash, error)) return false;
  if (crash == CrashPoint::BeforeRename) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Report(error, "Files: cannot replace " + path + ": " + ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  // The data is safe either way now; a failed directory sync only weakens
  // durability of the rename, so it is reported but not a failure.
  SyncDir(ParentDir(path));
  return true;
}

bool Files::SyncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Debug::LogWarning("Files: cannot open directory " + dir + ": " + ErrnoText());
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) Debug::LogWarning("Files: cannot sync directory " + dir + ": " + ErrnoText());
  ::close(fd);
  return ok;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
  // Non-blocking open and a type check first: a FIFO or device under a data
  // file's name must not hang the game or feed it endless bytes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::string Files::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "tintloop").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "tintloop").string();
  Debug::LogWarning("Files: neither XDG_DATA_HOME nor HOME is set; using ./tintloop-data");
  return "tintloop-data";
}

bool Files::EnsureDir(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return true;
  // Folders made here hold the player's data: only the player may read them.
  std::string made;
  int err = 0;
  for (const auto& part : fs::path(path)) {
    made = made.empty() ? part.string() : (fs::path(made) / part).string();
    if (part == "/" || part.empty()) continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) err = errno;
  }
  if (fs::is_directory(path, ec)) return true;
  Debug::LogError("Files: cannot create directory " + path + (err ? ": " + std::string(std::strerror(err)) : ""));
  return false;
}

void Files::SimulateCrashOnNextWrite(CrashPoint point) { g_crashPoint = point; }
