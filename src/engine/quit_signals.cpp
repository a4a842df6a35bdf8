/*
 * Records the first termination signal in an atomic and puts a byte in a pipe, so a loop can check
 * the number or wake on the descriptor. Install makes the pipe before it registers the handler;
 * EndAsReceived belongs at the very end, since it finishes the process with the recorded signal.
 */
#include "engine/quit_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> g_received{0};
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void OnSignal(int sig) {
  int none = 0;
  // Only async-signal-safe calls here.
  if (!g_received.compare_exchange_strong(none, sig)) _exit(128 + sig);
  // write may change errno, and the interrupted code may be about to read its own value.
  const int saved = errno;
  if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], "q", 1);
  errno = saved;
}
}  // namespace

void QuitSignals::Install() {
  static_assert(std::atomic<int>::is_always_lock_free);
  // Made once, so a repeated Install keeps the same descriptors. Non-blocking mode keeps a full
  // pipe from stalling the handler and lets the drain loop in ResetForTests end.
  if (g_pipe[0] < 0 && ::pipe(g_pipe) == 0)
    for (int fd : g_pipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // file writes and reads go on; poll() still wakes
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

int QuitSignals::Received() { return g_received.load(); }

int QuitSignals::WakeFd() { return g_pipe[0]; }

void QuitSignals::EndAsReceived() {
  const int sig = g_received.load();
  if (sig == 0) return;
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  // Reached only if raise returns; SIGTERM (15) then gives the shell-style status 143.
  _exit(128 + sig);
}

void QuitSignals::ResetForTests() {
  g_received = 0;
  char drain[16];
  if (g_pipe[0] >= 0)
    while (::read(g_pipe[0], drain, sizeof drain) > 0) {
    }
}
