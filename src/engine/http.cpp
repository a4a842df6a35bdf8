#include "engine/http.hpp"

#include <cctype>

#include "engine/log.hpp"

namespace {
void LogFailure(const HttpRequest& request, const HttpResponse& r) {
  if (!r.ok)
    Debug::LogWarning("Http: " + request.method + " " + Http::RedactUrl(request.url) + " failed: " + r.error);
}

// RFC 3986 unreserved characters stay, every other byte becomes %XX.
void AppendEncoded(std::string& out, const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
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
  HttpRequest logged{request.method, request.url, {}, ""};
  HttpBackend::Default().Send(std::move(request),
                              [logged = std::move(logged), callback = std::move(callback)](const HttpResponse& r) {
                                LogFailure(logged, r);
                                if (callback) callback(r);
                              });
}

HttpResponse Http::Perform(const HttpRequest& request) {
  HttpResponse r = HttpBackend::Default().Perform(request);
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
  std::string out = url.substr(0, url.find_first_of("?#"));
  size_t scheme = out.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t hostEnd = out.find('/', hostStart);
  size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
  if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
  return out;
}
