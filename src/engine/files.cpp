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
bool WriteTemp(const std::string& tmp, const std::string& contents, Files::CrashPoint crash) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Debug::LogError("Files: cannot create " + tmp + ": " + ErrnoText());
    return false;
  }
  if (crash == Files::CrashPoint::MidTempWrite) {
    WriteFully(fd, contents.data(), contents.size() / 2);
    ::close(fd);
    return false;
  }
  bool ok = WriteFully(fd, contents.data(), contents.size());
  if (!ok) Debug::LogError("Files: cannot write " + tmp + ": " + ErrnoText());
  if (ok && ::fsync(fd) != 0) {
    Debug::LogError("Files: cannot sync " + tmp + ": " + ErrnoText());
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Debug::LogError("Files: cannot close " + tmp + ": " + ErrnoText());
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}
}  // namespace

bool Files::WriteAtomic(const std::string& path, const std::string& contents) {
  const CrashPoint crash = TakeCrashPoint();
  const std::string tmp = path + ".tmp";
  if (!WriteTemp(tmp, contents, crash)) return false;
  if (crash == CrashPoint::BeforeRename) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Debug::LogError("Files: cannot replace " + path + ": " + ErrnoText());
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
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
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
  fs::create_directories(path, ec);
  if (fs::is_directory(path)) return true;
  Debug::LogError("Files: cannot create directory " + path + (ec ? ": " + ec.message() : ""));
  return false;
}

void Files::SimulateCrashOnNextWrite(CrashPoint point) { g_crashPoint = point; }
