#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// HTTP(S) and file:// requests. The transport is a back end chosen by the
// build: libcurl on a worker thread on the desktop (platform/sdl/http_curl.cpp), the
// browser's fetch on the web. Either way each answer reaches its callback on
// the main thread through the Dispatcher. Redirects are followed only to http
// and https. Default timeouts: 10 s to connect, 10 s for the whole transfer.
struct HttpResponse {
  bool ok = false;   // transfer done and status 2xx (a file:// read that worked reports 200)
  long status = 0;   // HTTP status; 0 when no answer came back
  std::string body;  // also kept for non-2xx answers
  std::string error; // transport error or "HTTP <status>"; empty when ok
  bool tooLarge = false;  // stopped at the request's maxBodyBytes
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  HttpHeaders headers;         // sent in order as "Name: value"
  std::string body;            // POST body
  // Answers longer than this are cut off and fail ("body larger than …"),
  // so a broken or hostile server cannot fill the memory.
  size_t maxBodyBytes = kDefaultMaxBody;
  static constexpr size_t kDefaultMaxBody = size_t{8} << 20;
};

// A transport. Send answers through the Dispatcher, never inside the call.
class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  virtual void Send(HttpRequest request, HttpCallback callback) = 0;
  // Blocking; a back end that cannot block answers with an error.
  virtual HttpResponse Perform(const HttpRequest& request) = 0;
  virtual size_t InFlight() = 0;
  // Waits (wall clock, at most `limitMs`) until nothing is in flight.
  virtual void AwaitIdle(int limitMs) = 0;
  virtual void Shutdown() = 0;
  virtual void SetTimeouts(double connectSeconds, double totalSeconds) = 0;
  // The build's own transport, made on first use.
  static HttpBackend& Default();
};

class Http {
 public:
  static void Get(const std::string& url, const HttpHeaders& headers, HttpCallback callback);
  // Body: the fields URL-encoded in the given order, as
  // application/x-www-form-urlencoded unless a header says otherwise.
  static void PostForm(const std::string& url, const HttpFields& fields, const HttpHeaders& headers,
                       HttpCallback callback);
  static void Send(HttpRequest request, HttpCallback callback);

  // Blocking forms for tools and tests; they run on the calling thread.
  static HttpResponse Perform(const HttpRequest& request);
  static HttpResponse GetBlocking(const std::string& url, const HttpHeaders& headers = {});

  // "k1=v1&k2=v2", every key and value percent-encoded (space → %20).
  static std::string UrlEncodeForm(const HttpFields& fields);

  static void SetTimeouts(double connectSeconds, double totalSeconds);
  // Requests queued or running on the worker.
  static size_t InFlight();
  // Waits (wall clock, at most `limitMs`) until nothing is in flight, so the
  // answers are on the dispatcher for the next frame. For runs whose frames
  // go faster than the wall clock: headless scripts and tests.
  static void AwaitIdle(int limitMs);
  // Aborts the running transfer, drops queued ones (their callbacks never
  // run) and joins the worker. Safe to call twice; a later request restarts
  // the worker. Also done at static destruction.
  static void Shutdown();

  // The URL without user info, query or fragment, for log lines.
  static std::string RedactUrl(const std::string& url);
};
