#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Typed, bounded access to JSON read from outside (files, stored text, HTTP
// answers). Nothing here throws or converts out of range: a value either fits,
// is clamped into the range asked for, or is of the wrong type.
namespace JsonRead {

enum class Fit { Ok, Clamped, WrongType };

// Nesting no file or answer of the game comes near (they nest under ten).
// Copying, dumping or comparing JSON recurses once per level, so anything
// deeper would only be a way to overflow the stack.
inline constexpr int kMaxDepth = 256;

// How deep `text` nests, counting brackets outside strings; stops at
// `limit` + 1. For text the parser accepts this is exactly its nesting; for
// text it refuses it is at least the depth the parser reaches before failing.
int Depth(std::string_view text, int limit = kMaxDepth);

// Logs that `source` is nested too deep and refused.
void LogTooDeep(const std::string& source);

// Parses JSON from outside: a discarded value when it is malformed (the
// caller says so) or nested deeper than kMaxDepth (logged here, naming
// `source`), so nothing recursive ever walks an unbounded tree.
template <class J = nlohmann::json>
J Parse(std::string_view text, const std::string& source) {
  if (Depth(text) > kMaxDepth) {
    LogTooDeep(source);
    return J(J::value_t::discarded);
  }
  return J::parse(text, nullptr, false);
}

// An integer in [lo, hi]. Integral floating values count as integers (1e3);
// values beyond the range are clamped (1e30, 4294967308); fractions, NaN,
// infinities and non-numbers are the wrong type.
template <class J, class I>
Fit ToInt(const J& v, I& out, I lo = std::numeric_limits<I>::min(), I hi = std::numeric_limits<I>::max()) {
  static_assert(std::is_integral_v<I> && sizeof(I) <= 8);
  auto clampTo = [&](bool above) {
    out = above ? hi : lo;
    return Fit::Clamped;
  };
  if (v.is_number_unsigned()) {
    const auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi) && hi >= 0) return clampTo(true);
    if (hi < 0) return clampTo(true);
    if (static_cast<long double>(u) < static_cast<long double>(lo)) return clampTo(false);
    out = static_cast<I>(u);
    return Fit::Ok;
  }
  if (v.is_number_integer()) {
    const auto i = v.template get<std::int64_t>();
    if (static_cast<long double>(i) > static_cast<long double>(hi)) return clampTo(true);
    if (static_cast<long double>(i) < static_cast<long double>(lo)) return clampTo(false);
    out = static_cast<I>(i);
    return Fit::Ok;
  }
  if (v.is_number_float()) {
    const double d = v.template get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) return Fit::WrongType;
    if (static_cast<long double>(d) > static_cast<long double>(hi)) return clampTo(true);
    if (static_cast<long double>(d) < static_cast<long double>(lo)) return clampTo(false);
    out = static_cast<I>(d);
    return Fit::Ok;
  }
  return Fit::WrongType;
}

// A finite number in [lo, hi], clamped into it; NaN and non-numbers are the wrong type.
template <class J>
Fit ToNumber(const J& v, double& out, double lo = -std::numeric_limits<double>::max(),
             double hi = std::numeric_limits<double>::max()) {
  if (!v.is_number()) return Fit::WrongType;
  const double d = v.template get<double>();
  if (std::isnan(d)) return Fit::WrongType;
  if (d > hi || d < lo) {
    out = d > hi ? hi : lo;
    return Fit::Clamped;
  }
  out = d;
  return Fit::Ok;
}

// Type-directed reading used by the plain records: int-like, bool, float,
// double, text and lists of those. Lists fail whole on one wrong element.
template <class J> Fit Get(const J& v, bool& out) {
  if (!v.is_boolean()) return Fit::WrongType;
  out = v.template get<bool>();
  return Fit::Ok;
}
template <class J> Fit Get(const J& v, std::string& out) {
  if (!v.is_string()) return Fit::WrongType;
  out = v.template get<std::string>();
  return Fit::Ok;
}
template <class J> Fit Get(const J& v, double& out) { return ToNumber(v, out); }
template <class J> Fit Get(const J& v, float& out) {
  double d = 0;
  Fit fit = ToNumber(v, d, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  if (fit != Fit::WrongType) out = static_cast<float>(d);
  return fit;
}
template <class J, class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
Fit Get(const J& v, I& out) {
  return ToInt(v, out);
}
template <class J, class T>
Fit Get(const J& v, std::vector<T>& out) {
  if (!v.is_array()) return Fit::WrongType;
  std::vector<T> items;
  items.reserve(v.size());
  Fit worst = Fit::Ok;
  for (const auto& item : v) {
    T value{};
    Fit fit = Get(item, value);
    if (fit == Fit::WrongType) return Fit::WrongType;
    if (fit == Fit::Clamped) worst = Fit::Clamped;
    items.push_back(value);
  }
  out = std::move(items);
  return worst;
}

}  // namespace JsonRead

// Reads the members of one JSON object that came from `source` (a file name,
// a stored key): each wrong type, missing key or out-of-range number logs one
// warning naming the source and the key, and the caller gets its default.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& root, std::string source);

  bool Has(const std::string& key) const;
  int Int(const std::string& key, int fallback, int lo = std::numeric_limits<int>::min(),
          int hi = std::numeric_limits<int>::max());
  int64_t Int64(const std::string& key, int64_t fallback, int64_t lo, int64_t hi);
  double Number(const std::string& key, double fallback, double lo = -std::numeric_limits<double>::max(),
                double hi = std::numeric_limits<double>::max());
  bool Bool(const std::string& key, bool fallback);
  std::string Text(const std::string& key, const std::string& fallback);
  // The member when it is an array (else nullptr; wrong types are warned).
  const nlohmann::json* Array(const std::string& key);
  const nlohmann::json* Object(const std::string& key);

  // Missing keys are normal for optional members: no warning, the default.
  JsonReader& Optional(bool optional = true) {
    optional_ = optional;
    return *this;
  }
  int Problems() const { return problems_; }
  void Warn(const std::string& key, const std::string& what);

 private:
  const nlohmann::json* Member(const std::string& key);

  const nlohmann::json& root_;
  std::string source_;
  bool optional_ = false;
  int problems_ = 0;
};
