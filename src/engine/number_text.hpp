#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Floating-point text where the standard library lacks floating-point
// to_chars/from_chars (libc++ 14 in the WebAssembly toolchain).
namespace NumberText {
// Shortest text that reads back as the same float.
inline std::string Shortest(float v) {
#if defined(__cpp_lib_to_chars)
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  char buf[32];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

// Shortest text that reads back as the same double.
inline std::string Shortest(double v) {
#if defined(__cpp_lib_to_chars)
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  char buf[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

// The whole of `text` as a number; false when any of it is not.
inline bool ParseWhole(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
#else
  // strtod accepts what from_chars refuses: leading space and a '+' sign.
  if (text.empty() || text[0] == '+' || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) return false;
  std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
#endif
}
}  // namespace NumberText
