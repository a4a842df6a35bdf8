/*
 * Turns typed text into numbers or nullopt; leftover characters refuse the text, so "12x" is not
 * read as 12.
 */
#include "app/ArgValue.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/number_text.hpp"

std::optional<double> ArgValue::Number(const std::string& text, double lo, double hi) {
  // strtod skips leading blanks by itself, so " 5" has to be refused before the call.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(d) || d < lo || d > hi) return std::nullopt;
  return d;
}

std::optional<int64_t> ArgValue::Whole(const std::string& text, int64_t lo, int64_t hi) {
  const char* begin = text.data();
  const char* stop = begin + text.size();
  // from_chars takes a minus but no plus, so "+7" is read from the 7 on.
  if (begin != stop && *begin == '+') ++begin;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(begin, stop, v);
  if (begin == stop || ec != std::errc() || ptr != stop || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<uint64_t> ArgValue::Unsigned(const std::string& text) {
  uint64_t v = 0;
  // For an unsigned type from_chars matches no minus sign, so "-1" is refused instead of wrapping
  // round.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string ArgValue::Range(double lo, double hi) {
  return "between " + NumberText::Shortest(lo) + " and " + NumberText::Shortest(hi);
}
