/*
 * Waits on the input and the quit signal's wake descriptor together, and turns a quit, a read
 * error or the end of input into end of stream.
 */
#include "app/InterruptibleInput.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/quit_signals.hpp"

InterruptibleInput::int_type InterruptibleInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!QuitSignals::Received()) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {QuitSignals::WakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return traits_type::eof();
    // Woken by something other than input: go round again so the loop condition looks at the quit
    // signal.
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }
  return traits_type::eof();
}
