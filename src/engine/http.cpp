/*
 * Builds requests, checks them and hands them to the build's transport, logging the ones that
 * fail. Get and PostForm only fill in a request for Send, as GetBlocking does for Perform. Send
 * and Perform apply the same checks: an unsupported method is answered here without reaching the
 * back end, and bad headers are removed first. Timeouts, idle waits and shutdown pass straight
 * through.
 */
#include "engine/http.hpp"

#include <cctype>

#include "engine/dispatcher.hpp"
#include "engine/log.hpp"

namespace {
void LogFailure(const HttpRequest& request, const HttpResponse& r) {
  if (!r.ok)
    Debug::LogWarning("Http: " + request.method + " " + Http::RedactUrl(request.url) + " failed: " + r.error);
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A header with a line break could smuggle extra headers; it is dropped.
void DropUnsafeHeaders(HttpHeaders& headers) {
  std::erase_if(headers, [](const auto& h) {
    const bool bad = h.first.empty() || HasLineBreak(h.first) || HasLineBreak(h.second);
    if (bad) Debug::LogError("Http: dropped a header with an empty name or a line break");
    return bad;
  });
}

bool MethodSupported(const HttpRequest& request) { return request.method == "GET" || request.method == "POST"; }

// ok stays false and status 0, so callers see it like a request that got no answer.
HttpResponse Unsupported(const HttpRequest& request) {
  HttpResponse r;
  r.error = "unsupported method " + request.method;
  return r;
}

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
void AppendEncoded(std::string& out, const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  // The bytes are read as unsigned so that the shift below yields an index of 0 to 15; 0xC3
  // becomes %C3.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}
}  // namespace

void Http::Get(const std::string& url, const HttpHeaders& headers, HttpCallback callback) {
  Send(HttpRequest{"GET", url, headers, ""}, std::move(callback));
}

void Http::PostForm(const std::string& url, const HttpFields& fields, const HttpHeaders& headers,
                    HttpCallback callback) {
  Send(HttpRequest{"POST", url, headers, UrlEncodeForm(fields)}, std::move(callback));
}

void Http::Send(HttpRequest request, HttpCallback callback) {
  // Copied before the request is moved away, with only what the log line needs; headers and body
  // are left out.
  HttpRequest logged{request.method, request.url, {}, ""};
  auto answer = [logged = std::move(logged), callback = std::move(callback)](const HttpResponse& r) {
    LogFailure(logged, r);
    if (callback) callback(r);
  };
  if (!MethodSupported(request)) {
    // Posted rather than called, so the callback does not run inside Send on this path either.
    Dispatcher::Post([answer = std::move(answer), r = Unsupported(request)] { answer(r); });
    return;
  }
  DropUnsafeHeaders(request.headers);
  HttpBackend::Default().Send(std::move(request), std::move(answer));
}

HttpResponse Http::Perform(const HttpRequest& request) {
  // The caller's request is const, so the headers are filtered in a copy.
  HttpRequest checked = request;
  DropUnsafeHeaders(checked.headers);
  HttpResponse r = MethodSupported(checked) ? HttpBackend::Default().Perform(checked) : Unsupported(checked);
  LogFailure(request, r);
  return r;
}

HttpResponse Http::GetBlocking(const std::string& url, const HttpHeaders& headers) {
  return Perform(HttpRequest{"GET", url, headers, ""});
}

std::string Http::UrlEncodeForm(const HttpFields& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '&';
    AppendEncoded(out, fields[i].first);
    out += '=';
    AppendEncoded(out, fields[i].second);
  }
  return out;
}

void Http::SetTimeouts(double connectSeconds, double totalSeconds) {
  HttpBackend::Default().SetTimeouts(connectSeconds, totalSeconds);
}

size_t Http::InFlight() { return HttpBackend::Default().InFlight(); }

void Http::AwaitIdle(int limitMs) { HttpBackend::Default().AwaitIdle(limitMs); }

void Http::Shutdown() { HttpBackend::Default().Shutdown(); }

std::string Http::RedactUrl(const std::string& url) {
  // With neither mark present, find_first_of gives npos and substr keeps the whole URL.
  std::string out = url.substr(0, url.find_first_of("?#"));
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}
