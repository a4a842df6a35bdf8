#pragma once
// The real game binary in a child process: headless with a console on a
// pipe (or in a window on a display), its output in a file, signals sent to
// it, its exit status read back. For the tests that depend on the real start.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.hpp"

namespace reliability {

namespace fs = std::filesystem;

struct RunSetup {
  std::string dataDir;
  std::vector<std::string> extraArgs;
  bool headless = true;          // else a window on `display`
  std::string display;           // ":N" for a window
  bool asPlainUser = false;      // root drops to nobody, so folder permissions hold
  std::vector<std::string> env;  // more NAME=VALUE
};

inline RunSetup InFolder(std::string dataDir) {
  RunSetup s;
  s.dataDir = std::move(dataDir);
  return s;
}

inline std::string GameBinary() { return std::string(TINTLOOP_BINARY_DIR) + "/tintloop"; }

class GameRun {
 public:
  explicit GameRun(const RunSetup& setup, const std::string& outFile) : out_(outFile) {
    int in[2];
    if (::pipe(in) != 0) return;
    std::vector<std::string> args = {GameBinary()};
    if (setup.headless) args.insert(args.end(), {"--headless", "--script", "-"});
    args.insert(args.end(), {"--no-splash", "--remote-config", "none", "--assets",
                             std::string(TINTLOOP_SOURCE_DIR) + "/assets", "--data-dir", setup.dataDir, "--seed", "1"});
    args.insert(args.end(), setup.extraArgs.begin(), setup.extraArgs.end());
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TINTLOOP_NETWORK=online",
                                    "TINTLOOP_GEOLOCATION_URL=file:///nonexistent/tintloop-geolocation",
                                    "HOME=" + setup.dataDir + "/home", "LANG=C.UTF-8"};
    if (!setup.headless) env.push_back("DISPLAY=" + setup.display);
    // Under scripts/sanitize.sh the game is a sanitizer build: keep its settings.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
    env.insert(env.end(), setup.env.begin(), setup.env.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::close(in[0]);
      ::close(in[1]);
      int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      ::dup2(out, 1);
      ::dup2(out, 2);
      rlimit none{0, 0};
      ::setrlimit(RLIMIT_CORE, &none);  // SIGQUIT asks for a core; none wanted here
      if (setup.asPlainUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(121);
      std::vector<char*> argv, envp;
      for (auto& a : args) argv.push_back(a.data());
      for (auto& e : env) envp.push_back(e.data());
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    stdin_ = in[1];
  }
  ~GameRun() {
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void Send(const std::string& text) {
    if (stdin_ >= 0) (void)!::write(stdin_, text.data(), text.size());
  }
  void CloseInput() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }
  void Signal(int sig) { ::kill(pid_, sig); }
  // The rest of the console's script, then its end: the wait status, or
  // nullopt when the game still runs after `seconds`.
  std::optional<int> Finish(const std::string& script, double seconds) {
    Send(script);
    CloseInput();
    return Wait(seconds);
  }
  std::string Output() const { return Files::ReadAll(out_).value_or(""); }
  // Real time: the child runs on its own clock; this only bounds the wait.
  bool WaitForOutput(const std::string& needle, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (Output().find(needle) != std::string::npos) return true;
      if (Exited()) return Output().find(needle) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The wait status, or nullopt when the game is still running after `seconds`.
  std::optional<int> Wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!Exited() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return status_;
  }

 private:
  bool Exited() {
    if (status_) return true;
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
    return status_.has_value();
  }
  std::string out_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  std::optional<int> status_;
};

// A value of the profile stored in `dir`/settings.json; nullopt when there is none.
inline std::optional<nlohmann::json> StoredProfileValue(const std::string& dir, const std::string& field) {
  auto text = Files::ReadAll(dir + "/settings.json");
  if (!text) return std::nullopt;
  auto store = nlohmann::json::parse(*text, nullptr, false);
  if (!store.is_object() || !store.contains("omd27") || !store["omd27"]["v"].is_string()) return std::nullopt;
  auto profile = nlohmann::json::parse(store["omd27"]["v"].get<std::string>(), nullptr, false);
  if (!profile.is_object() || !profile.contains(field)) return std::nullopt;
  return profile[field];
}

inline size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace reliability
