// HTTP in the browser: the page's fetch() (same origin, or CORS for other
// hosts). file:// URLs read the in-memory file system, where the assets are.
#include <emscripten/emscripten.h>

#include <strings.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/dispatcher.hpp"
#include "engine/files.hpp"
#include "engine/http.hpp"
#include "platform/web/web_js.hpp"

namespace {
constexpr const char* kFileScheme = "file://";

HttpResponse ReadFileUrl(const std::string& url) {
  HttpResponse r;
  std::string path = url.substr(std::string(kFileScheme).size());
  if (auto text = Files::ReadAll(path)) {
    r.ok = true;
    r.status = 200;
    r.body = std::move(*text);
  } else {
    r.error = "cannot read " + path;
  }
  return r;
}

bool IsFileUrl(const std::string& url) { return url.rfind(kFileScheme, 0) == 0; }

// Send files the callback in pending_ under a new id and hands that id to the page; tl_http_done
// brings it back to Done, which finds the callback again. File URLs skip the page and pending_
// altogether.
class FetchBackend : public HttpBackend {
 public:
  void Send(HttpRequest request, HttpCallback callback) override {
    if (IsFileUrl(request.url)) {
      // Posted rather than called here, so file answers arrive through the dispatcher just as
      // fetched ones do.
      Dispatcher::Post([r = ReadFileUrl(request.url), callback = std::move(callback)] { callback(r); });
      return;
    }
    const int id = nextId_++;
    // Must be entered before the fetch starts, as Done ignores an id it cannot find.
    pending_[id] = Pending{std::move(callback), request.maxBodyBytes};
    nlohmann::json headers = nlohmann::json::array();
    for (auto& [name, value] : request.headers) headers.push_back({name, value});
    // Names are compared without regard to case, so a caller's own "content-type" keeps this
    // default out.
    if (request.method == "POST" && !HasHeader(request.headers, "Content-Type"))
      headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    tl_http_fetch(id, request.method.c_str(), request.url.c_str(), headers.dump().c_str(), request.body.c_str(),
                  totalMs_);
  }

  // A page cannot wait for the network; only files answer at once.
  HttpResponse Perform(const HttpRequest& request) override {
    if (IsFileUrl(request.url)) return ReadFileUrl(request.url);
    HttpResponse r;
    r.error = "blocking requests are not available in the browser";
    return r;
  }

  // A request stops counting once Done has taken it, even if its callback is still queued in the
  // dispatcher.
  size_t InFlight() override { return pending_.size(); }
  void AwaitIdle(int) override {}
  void Shutdown() override { pending_.clear(); }
  // Applies to requests sent from now on: 2.5 seconds becomes 2500 ms. The first argument is not
  // used.
  void SetTimeouts(double, double totalSeconds) override { totalMs_ = static_cast<int>(totalSeconds * 1000); }

  void Done(int id, HttpResponse r) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // dropped by Shutdown
    // Callback and limit are taken out first because the erase destroys the entry.
    HttpCallback callback = std::move(it->second.callback);
    const size_t limit = it->second.maxBodyBytes;
    pending_.erase(it);
    // A body of exactly the limit passes; one byte more and the whole response, status included,
    // is replaced by the error.
    if (r.body.size() > limit) {
      r = HttpResponse{};
      r.tooLarge = true;
      r.error = "body larger than " + std::to_string(limit) + " bytes; transfer stopped";
    }
    Dispatcher::Post([r = std::move(r), callback = std::move(callback)] { callback(r); });
  }

 private:
  static bool HasHeader(const HttpHeaders& headers, const std::string& name) {
    for (auto& h : headers)
      if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return true;
    return false;
  }

  struct Pending {
    HttpCallback callback;
    size_t maxBodyBytes = HttpRequest::kDefaultMaxBody;
  };
  std::map<int, Pending> pending_;
  // Counts on through Shutdown, so a late answer to a dropped request cannot match a newer one.
  int nextId_ = 1;
  int totalMs_ = 10000;
};

FetchBackend& TheBackend() {
  static FetchBackend backend;
  return backend;
}
}  // namespace

HttpBackend& HttpBackend::Default() { return TheBackend(); }

// Called by tintloop_web.js when a fetch settles. Status 0: no answer (network
// error, CORS refusal, time-out), with `error` saying which.
extern "C" EMSCRIPTEN_KEEPALIVE void tl_http_done(int id, int status, const char* body, int length,
                                                  const char* error) {
  HttpResponse r;
  r.status = status;
  // Copies by length, so zero bytes inside the body survive.
  if (body && length > 0) r.body.assign(body, static_cast<size_t>(length));
  // A 404 is not ok and gets the error "HTTP 404", but keeps the body the server sent.
  r.ok = status >= 200 && status < 300;
  if (status == 0) r.error = error && *error ? error : "no answer";
  else if (!r.ok) r.error = "HTTP " + std::to_string(status);
  TheBackend().Done(id, std::move(r));
}
