/*
 * Runs the HTTP client against a real server on the loopback interface. Requests leave the test
 * thread, the server's handlers record them under a mutex, and answers come back as dispatcher
 * jobs that PumpUntil drains on the test thread; GetBlocking returns its answer directly. Client
 * timeouts, the client's worker and the dispatcher queue are shared by the process, so TearDown
 * resets them in a fixed order. The last tests need no server and cover encoding, redaction and
 * header checks.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/dispatcher.hpp"
#include "engine/http.hpp"
#include "test_util.hpp"

using namespace services_test;

namespace {
// Holds copies of the request's parts, so a test can read them after the handler has returned.
struct Seen {
  std::string method, path, body, contentType, authorization, custom;
};

// A loopback server with a few canned routes, recording what it was sent.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dispatcher::Clear();
    server_.Get("/json", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(R"({"countryCode":"VN"})", "application/json");
    });
    server_.Post("/v2/conversion", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content("accepted", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/json");
    });
    // Points a redirect at a local file; the failure test creates that file before it asks for
    // this route.
    server_.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file://" + (files_ / "private.txt"));
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      slowArrived_ = true;
      cv_.notify_all();
      // Waiting gives up the mutex, so Release can take it. The 5 second limit lets the handler
      // finish even if nobody releases it.
      cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    // The system picks a free port, so parallel runs do not collide. Binding before the thread
    // starts means port_ is known when Url first needs it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs is lost and join() would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Comes first so a handler parked in /slow can return; otherwise stopping the server could
    // wait out the rest of its 5 seconds.
    Release();
    Http::Shutdown();
    // Undoes the short timeouts that one test sets, which would otherwise carry over to later
    // tests.
    Http::SetTimeouts(10, 10);
    server_.stop();
    // The thread uses server_ and must be joined before the fixture is destroyed, since destroying
    // a joinable std::thread terminates the program.
    thread_.join();
    // Discards jobs still queued, whose callbacks may refer to locals of a test that has ended.
    Dispatcher::Clear();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Called on a server thread. There is a single slot, so a later recorded request replaces the
  // earlier one.
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_ = Seen{req.method, req.path, req.body, req.get_header_value("Content-Type"),
                 req.get_header_value("Authorization"), req.get_header_value("X-Custom")};
  }
  Seen LastSeen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // The flag stays true, so a /slow request that arrives afterwards is answered at once. Setting
  // it under the mutex keeps a waiter from missing the wakeup.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  bool WaitForSlowRequest() {
    std::unique_lock lock(mutex_);
    // The predicate is tested before waiting, so a request that has already arrived returns true
    // at once; false means 5 seconds passed without one.
    return cv_.wait_for(lock, std::chrono::seconds(5), [this] { return slowArrived_; });
  }
  // Runs main-thread frames until the answer arrived (real I/O, so a deadline).
  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      Dispatcher::Drain();
      // Tested after Drain because the callbacks that satisfy the condition run inside it.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  TempDir files_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards seen_, slowArrived_ and released_, which the test thread and server threads share.
  std::mutex mutex_;
  std::condition_variable cv_;
  Seen seen_;
  bool slowArrived_ = false, released_ = false;
};
}  // namespace

TEST_F(HttpTest, GetAnswersOnTheMainThreadThroughTheDispatcher) {
  std::optional<HttpResponse> answer;
  std::thread::id callbackThread;
  Http::Get(Url("/json?key=1"), {{"X-Custom", "tintloop"}}, [&](const HttpResponse& r) {
    answer = r;
    callbackThread = std::this_thread::get_id();
  });
  // The callback needs a Drain to run, so this holds even if the server has already replied.
  EXPECT_FALSE(answer);  // never synchronous
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"countryCode":"VN"})");
  EXPECT_EQ(answer->error, "");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(LastSeen().custom, "tintloop");
  EXPECT_EQ(LastSeen().method, "GET");
}

TEST_F(HttpTest, FormPostSendsFieldsInOrderEncodedWithHeaders) {
  std::optional<HttpResponse> answer;
  Http::PostForm(Url("/v2/conversion"),
                 {{"event_type", "level complete"}, {"a&b", "x=y"}, {"name", "Việt"}, {"empty", ""}},
                 {{"Authorization", "Bearer abc"}}, [&](const HttpResponse& r) { answer = r; });
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->body, "accepted");
  Seen seen = LastSeen();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v2/conversion");
  // A space becomes %20 rather than a plus sign, separators inside names and values are escaped,
  // the one accented letter becomes its three UTF-8 bytes, and an empty value keeps its equals
  // sign.
  EXPECT_EQ(seen.body, "event_type=level%20complete&a%26b=x%3Dy&name=Vi%E1%BB%87t&empty=");
  // The test passes no content type, so PostForm has to add this one itself.
  EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.authorization, "Bearer abc");
}

TEST_F(HttpTest, AnswersKeepTheOrderOfTheRequests) {
  std::vector<long> statuses;
  Http::Get(Url("/missing"), {}, [&](const HttpResponse& r) { statuses.push_back(r.status); });
  Http::Get(Url("/json"), {}, [&](const HttpResponse& r) { statuses.push_back(r.status); });
  LogCapture quiet("WARNING");
  ASSERT_TRUE(PumpUntil([&] { return statuses.size() == 2; }));
  // The failing request was sent first and its answer must still come first; an error does not
  // hold up the one behind it.
  EXPECT_EQ(statuses, (std::vector<long>{404, 200}));
}

TEST_F(HttpTest, FailuresAreReportedAsNotOk) {
  // A bound socket that never listens refuses connections.
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind picks a free one, which getsockname then reads back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/json";

  LogCapture warnings("WARNING");
  // The socket stays open during this call, so no other process can take the port and answer.
  // Status 0 means no HTTP reply was received.
  HttpResponse r = Http::GetBlocking(refused);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error, "");
  ::close(sock);

  // The query carries a made-up secret that the check on the warnings below looks for. The body of
  // an error reply is still handed to the caller.
  r = Http::GetBlocking(Url("/missing?token=secret"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "nope");
  EXPECT_EQ(r.error, "HTTP 404");

  // The file really exists, so a failure here comes from refusing the redirect and not from a
  // missing file.
  WriteFile(files_ / "private.txt", "private data");
  r = Http::GetBlocking(Url("/to-file"));  // redirects never reach local files
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.body.find("private"), std::string::npos);

  r = Http::GetBlocking("gopher://127.0.0.1/");
  EXPECT_FALSE(r.ok);

  // Four requests failed above, with one warning for each.
  EXPECT_EQ(warnings.lines.size(), 4u);
  EXPECT_FALSE(warnings.Contains("secret"));
}

TEST_F(HttpTest, RedirectsAreFollowed) {
  HttpResponse r = Http::GetBlocking(Url("/hop"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.body, R"({"countryCode":"VN"})");
}

TEST_F(HttpTest, FileUrlsReadLocalFiles) {
  TempDir dir;
  WriteFile(dir / "remote_config.json", R"({"level_set":2})");
  std::optional<HttpResponse> answer;
  Http::Get("file://" + (dir / "remote_config.json"), {}, [&](const HttpResponse& r) { answer = r; });
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  // A file that could be read reports 200, so callers can treat it like a web reply.
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"level_set":2})");

  LogCapture quiet("WARNING");
  HttpResponse missing = Http::GetBlocking("file://" + (dir / "absent.json"));
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error, "");
}

TEST_F(HttpTest, AStalledServerTimesOut) {
  Http::SetTimeouts(1, 0.3);
  LogCapture quiet("WARNING");
  HttpResponse r = Http::GetBlocking(Url("/slow"));
  // Without a working timeout the handler would answer "late" after 5 seconds and the request
  // would count as ok.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error, "");
}

TEST_F(HttpTest, ShutdownAbortsTheTransferAndDropsQueuedAnswers) {
  int answers = 0;
  Http::Get(Url("/slow"), {}, [&](const HttpResponse&) { ++answers; });
  Http::Get(Url("/json"), {}, [&](const HttpResponse&) { ++answers; });
  // Makes sure the transfer is under way on the server, so Shutdown has to interrupt it rather
  // than cancel something not yet started.
  ASSERT_TRUE(WaitForSlowRequest());
  EXPECT_EQ(Http::InFlight(), 2u);
  auto start = std::chrono::steady_clock::now();
  Http::Shutdown();
  // Below the 5 seconds the handler may hold its reply, so a Shutdown that simply waited for the
  // server would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  Http::Shutdown();  // twice is harmless
  EXPECT_EQ(Http::InFlight(), 0u);
  Dispatcher::Drain();
  EXPECT_EQ(answers, 0);

  // The next request starts a fresh worker.
  Release();
  // A good answer adds 1 and a failed one 100, while a late callback from the dropped requests
  // would add 1 more; a total of 1 therefore means one good answer and nothing else.
  Http::Get(Url("/json"), {}, [&](const HttpResponse& r) { answers += r.ok ? 1 : 100; });
  ASSERT_TRUE(PumpUntil([&] { return answers > 0; }));
  EXPECT_EQ(answers, 1);
}

TEST(HttpText, UrlEncodeFormAndRedaction) {
  EXPECT_EQ(Http::UrlEncodeForm({}), "");
  EXPECT_EQ(Http::UrlEncodeForm({{"a", "1"}, {"b", "two words"}, {"c", "-._~"}, {"d", "/+%"}}),
            "a=1&b=two%20words&c=-._~&d=%2F%2B%25");
  // User name, password, query and fragment all go; host and path stay.
  EXPECT_EQ(Http::RedactUrl("https://user:pw@api.example.com/v2/x?token=1#f"),
            "https://api.example.com/v2/x");
  EXPECT_EQ(Http::RedactUrl("http://ip-api.com/json"), "http://ip-api.com/json");
  // An @ in a file path does not mark credentials, so the text must come back unchanged.
  EXPECT_EQ(Http::RedactUrl("file:///a/b@c.json"), "file:///a/b@c.json");
}

TEST(HttpText, HeadersWithLineBreaksAreDropped) {
  TempDir dir;
  WriteFile(dir / "f.json", "x");
  LogCapture errors;
  HttpResponse r = Http::GetBlocking("file://" + (dir / "f.json"), {{"X-A", "ok\r\nX-Evil: 1"}});
  // Only the offending header is dropped; the request itself still goes through.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(errors.Contains("header"));
}
