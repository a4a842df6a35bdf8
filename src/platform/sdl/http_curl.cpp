/*
 * Runs HTTP requests through libcurl, either at once on the caller's thread or queued on one
 * worker thread. Both ways meet in PerformWith, which sets up a handle, runs it and turns the
 * outcome into a response. Queued jobs run one at a time in order of arrival, and their callbacks
 * are posted to the Dispatcher instead of being called on the worker. A mutex guards the queue and
 * its flags, while the abort flag and the timeouts are atomics because a transfer reads them
 * without that lock. Stopping drops the waiting jobs without a callback, and a later push starts a
 * new thread.
 */
#include "engine/http.hpp"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>

#include "engine/dispatcher.hpp"
#include "engine/log.hpp"

namespace {
// libcurl's process-wide set-up, done once before the first handle.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};
// The static is built on the first call and torn down at exit; C++ builds it once even when two
// threads arrive together.
void EnsureCurl() { static CurlGlobal global; }

std::atomic<long> g_connectMs{10000};
std::atomic<long> g_totalMs{10000};

struct BodySink {
  std::string body;
  size_t limit = 0;
  bool overflowed = false;
};

// Returning less than was offered makes curl stop with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t n = size * count;
  // With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops the transfer.
  if (sink->body.size() + n > sink->limit) {
    sink->overflowed = true;
    return 0;
  }
  sink->body.append(data, n);
  return n;
}

// Lets Shutdown abort a transfer that is under way.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* abort = static_cast<const std::atomic<bool>*>(user);
  // A nonzero result makes curl abort. Perform passes null, so only queued jobs can be stopped
  // this way.
  return abort && abort->load() ? 1 : 0;
}

// Headers arrive checked by Http (no line breaks, no empty names).
curl_slist* BuildHeaders(const HttpHeaders& headers) {
  curl_slist* list = nullptr;
  // curl_slist_append copies the string, so the temporary may go at once.
  for (auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
  return list;
}

void Configure(CURL* curl, const HttpRequest& request, BodySink& body, char* errorBuffer,
               const std::atomic<bool>* abort) {
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A file address is accepted only as the request's own URL, not as the target of a redirect.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which do not mix with transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, g_connectMs.load());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, g_totalMs.load());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // curl calls the progress function only while this option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl does not copy POSTFIELDS, so the request must outlive the transfer. The explicit size
    // lets a body contain null bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
  }
}

HttpResponse Finish(CURL* curl, CURLcode code, BodySink& sink, const char* errorBuffer) {
  HttpResponse r;
  // Tested before the code, because an overflow also arrives as a plain write error. The partial
  // body is not handed on.
  if (sink.overflowed) {
    r.tooLarge = true;
    r.error = "body larger than " + std::to_string(sink.limit) + " bytes; transfer stopped";
    return r;
  }
  r.body = std::move(sink.body);
  if (code != CURLE_OK) {
    r.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    return r;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  char* scheme = nullptr;
  curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
  // A file transfer has no HTTP status and reports 0, which the range test below would take for a
  // failure.
  if (scheme && strcasecmp(scheme, "file") == 0) r.status = 200;
  r.ok = r.status >= 200 && r.status < 300;
  if (!r.ok) r.error = "HTTP " + std::to_string(r.status);
  return r;
}

HttpResponse PerformWith(const HttpRequest& request, const std::atomic<bool>* abort) {
  EnsureCurl();
  CURL* curl = curl_easy_init();
  if (!curl) {
    HttpResponse r;
    r.error = "curl_easy_init failed";
    return r;
  }
  BodySink body;
  body.limit = request.maxBodyBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Configure(curl, request, body, errorBuffer, abort);
  curl_slist* headers = BuildHeaders(request.headers);
  // The handle refers to the list without copying it, so it is freed only after the transfer.
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  CURLcode code = curl_easy_perform(curl);
  HttpResponse r = Finish(curl, code, body, errorBuffer);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return r;
}

struct Job {
  HttpRequest request;
  HttpCallback callback;
};

// The single worker thread and its queue.
class Worker {
 public:
  Worker() {
    // Both must outlive this object: make sure they are built first, so they
    // are destroyed after it.
    EnsureCurl();
    Dispatcher::Pending();
  }
  ~Worker() { Stop(); }

  void Push(Job job) {
    std::lock_guard lock(mutex_);
    // The thread starts with the first job, and again with the first one after Stop, which leaves
    // thread_ empty.
    if (!thread_.joinable()) {
      abort_ = false;
      stopping_ = false;
      thread_ = std::thread([this] { Run(); });
    }
    queue_.push_back(std::move(job));
    cv_.notify_one();
  }

  void Stop() {
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      abort_ = true;
      queue_.clear();
      // The thread is moved out under the lock but joined after its release: Run needs the mutex
      // to finish, so joining inside would deadlock.
      thread.swap(thread_);
      cv_.notify_all();
    }
    if (thread.joinable()) thread.join();
  }

  size_t InFlight() {
    std::lock_guard lock(mutex_);
    return queue_.size() + (busy_ ? 1 : 0);
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
      }
      HttpResponse response = PerformWith(job.request, &abort_);
      // busy_ falls and the callback is posted under one lock, so whoever sees InFlight at 0 knows
      // the result has already been posted.
      std::lock_guard lock(mutex_);
      busy_ = false;
      if (stopping_) return;
      Dispatcher::Post([job = std::move(job), response = std::move(response)] {
        if (job.callback) job.callback(response);
      });
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  std::thread thread_;
  bool stopping_ = false;
  bool busy_ = false;
  std::atomic<bool> abort_{false};
};

// libcurl on one worker thread.
class CurlBackend : public HttpBackend {
 public:
  void Send(HttpRequest request, HttpCallback callback) override {
    worker_.Push(Job{std::move(request), std::move(callback)});
  }
  HttpResponse Perform(const HttpRequest& request) override { return PerformWith(request, nullptr); }
  size_t InFlight() override { return worker_.InFlight(); }
  // Waits for the transfers only; their callbacks may still sit in the Dispatcher when this
  // returns.
  void AwaitIdle(int limitMs) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (InFlight() > 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  void Shutdown() override { worker_.Stop(); }
  void SetTimeouts(double connectSeconds, double totalSeconds) override {
    // Read when a transfer is configured, so one already running keeps its old limits; 2.5 seconds
    // becomes 2500.
    g_connectMs = static_cast<long>(connectSeconds * 1000);
    g_totalMs = static_cast<long>(totalSeconds * 1000);
  }

 private:
  Worker worker_;
};
}  // namespace

HttpBackend& HttpBackend::Default() {
  static CurlBackend backend;
  return backend;
}
