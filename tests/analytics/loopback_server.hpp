#pragma once
// A cpp-httplib server on 127.0.0.1 for tests that talk HTTP.
#include <httplib.h>

#include <chrono>
#include <thread>

namespace tl_test {

class LoopbackServer {
 public:
  httplib::Server server;  // add the handlers before Start

  LoopbackServer() = default;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() { Stop(); }

  // Binds a free port and returns only once the listen loop runs: a stop()
  // that comes before it is ignored by httplib, and the join would then wait
  // forever. Returns the port, or a value <= 0 when nothing could be bound.
  int Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return port_;
    thread_ = std::thread([this] { server.listen_after_bind(); });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.is_running() ? port_ : -1;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::thread thread_;
  int port_ = 0;
};

}  // namespace tl_test
