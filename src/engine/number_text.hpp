#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

// Floating-point text where the standard library lacks floating-point
// to_chars/from_chars (libc++ 14 in the WebAssembly toolchain).
namespace NumberText {
// Shortest text that reads back as the same float or double; without
// to_chars, the fewest %g digits (up to `maxDigits`) that read back exactly.
template <class T>
inline std::string ShortestOf(T v, int maxDigits) {
#if defined(__cpp_lib_to_chars)
  (void)maxDigits;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  char buf[32];
  for (int precision = 1; precision <= maxDigits; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    const T back = std::is_same_v<T, float> ? std::strtof(buf, nullptr) : std::strtod(buf, nullptr);
    if (back == v) break;
  }
  return buf;
#endif
}
inline std::string Shortest(float v) { return ShortestOf(v, 9); }
inline std::string Shortest(double v) { return ShortestOf(v, 17); }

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
