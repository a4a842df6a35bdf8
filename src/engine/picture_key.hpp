#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math.hpp"

// The key of a cached picture, built every frame for every ring and shape:
// numbers go in as raw bytes (floats rounded to a fixed step first), which
// costs a fraction of formatting them as text. Equal inputs give equal keys;
// a key is only compared, never shown.
class PictureKey {
 public:
  explicit PictureKey(std::string_view tag) : key_(tag) { key_.push_back('|'); }

  PictureKey& Int(int32_t v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key_.append(b, sizeof v);
    return *this;
  }
  // `v` to 1/`steps`: Fixed(v, 100) keeps two decimals.
  PictureKey& Fixed(float v, float steps) {
    const double q = std::round(static_cast<double>(v) * steps);
    // Out of range or not a number: one value of its own, never UB.
    return Int(std::isfinite(q) && std::abs(q) < 2e9 ? static_cast<int32_t>(q) : INT32_MIN);
  }
  PictureKey& Colour(Color c, float steps) { return Fixed(c.r, steps).Fixed(c.g, steps).Fixed(c.b, steps).Fixed(c.a, steps); }

  // The key, moved out: the builder is spent after.
  std::string Take() { return std::move(key_); }

 private:
  std::string key_;
};
