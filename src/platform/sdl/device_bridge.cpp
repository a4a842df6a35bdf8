/*
 * Carries out system calls by handing them to other desktop programs. OpenUrl checks the string,
 * and on Linux the opener's presence, before calling SDL. ShowDesktopNotification locates
 * notify-send with FindOnPath and starts it through SpawnDetached. A true result means the
 * handover worked, not that anything appeared on screen.
 */
#include "platform/device_bridge.hpp"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/log.hpp"

namespace {
// scheme ":" rest, with no control characters or spaces anywhere.
bool LooksLikeUrl(const std::string& url) {
  const size_t colon = url.find(':');
  // Both sides of the colon need at least one character: ":x" and "x:" are refused.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// Starts argv[0] detached (double fork, so no zombie is left and nothing
// waits on it) with its output sent to /dev/null. True when it was started.
bool SpawnDetached(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The array is filled before the fork, since the child of a multithreaded process should not
  // allocate memory. The pointers borrow from `args`, which must stay alive until the exec.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The middle process exits at once, so the grandchild is orphaned and reaped by the system
    // rather than by this program.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
      }
      execvp(argv[0], argv.data());
      // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
      // from the parent.
      _exit(127);
    }
    // Reports only whether the second fork worked; a later exec failure in the grandchild does not
    // reach the caller.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR retries. The wait is short, as the middle process
  // does not wait for the program.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

namespace Platform {
std::string FindOnPath(const std::string& program) {
  // A slash would let the name lead out of the PATH folder it is joined to.
  if (program.empty() || program.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty() || dir[0] != '/') continue;
    const std::string candidate = dir + "/" + program;
    struct stat st {};
    // Directories can carry the execute bit too, so access alone would accept one; S_ISREG rules
    // them out.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

bool OpenUrl(const std::string& url) {
  if (!LooksLikeUrl(url)) {
    Debug::LogWarning("Not opening a malformed URL");
    return false;
  }
#if defined(__linux__)
  // SDL reports success even when xdg-open is missing, so look first.
  if (FindOnPath("xdg-open").empty()) {
    Debug::LogWarning("No URL opener (xdg-open) installed");
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogWarning(std::string("Could not open URL: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool Vibrate(int) { return false; }

bool ShowDesktopNotification(const std::string& title, const std::string& body) {
  if (title.empty()) return false;
  const std::string program = FindOnPath("notify-send");
  if (program.empty()) return false;
  // "--" ends option parsing, so a title starting with '-' stays a title.
  const bool started = SpawnDetached({program, "--", title, body});
  if (!started) Debug::LogWarning("notify-send could not be started");
  return started;
}
}  // namespace Platform
