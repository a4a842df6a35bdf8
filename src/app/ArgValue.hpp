#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Numbers typed on the command line or in console scripts. The whole text
// must be the number; NaN, infinities, signs where none belongs and values
// outside [lo, hi] are refused (nullopt), so no caller ever converts out of range.
struct ArgValue {
  static std::optional<double> Number(const std::string& text, double lo, double hi);
  static std::optional<int64_t> Whole(const std::string& text, int64_t lo, int64_t hi);
  static std::optional<uint64_t> Unsigned(const std::string& text);
  // "between LO and HI", for the refusal messages.
  static std::string Range(double lo, double hi);
};
