#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/picture_key.hpp"

namespace {
// Two pictures share a texture only when their keys are equal: keys must
// differ whenever a kept digit, a field or the order of fields differs.
TEST(PictureKey, EqualOnlyForTheSameFieldsToTheKeptStep) {
  struct Case {
    const char* what;
    std::string a, b;
    bool equal;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"same numbers", PictureKey("ring").Int(3).Fixed(12.5f, 100).Take(), PictureKey("ring").Int(3).Fixed(12.5f, 100).Take(), true},
      {"below the step", PictureKey("r").Fixed(1.001f, 100).Take(), PictureKey("r").Fixed(1.004f, 100).Take(), true},
      {"one step apart", PictureKey("r").Fixed(1.00f, 100).Take(), PictureKey("r").Fixed(1.01f, 100).Take(), false},
      {"another tag", PictureKey("base").Int(1).Take(), PictureKey("post").Int(1).Take(), false},
      {"fields swapped", PictureKey("r").Int(1).Int(2).Take(), PictureKey("r").Int(2).Int(1).Take(), false},
      {"a field more", PictureKey("r").Int(1).Take(), PictureKey("r").Int(1).Int(0).Take(), false},
      {"negative", PictureKey("r").Int(-1).Take(), PictureKey("r").Int(1).Take(), false},
      {"colour channel", PictureKey("r").Colour({1, 0, 0, 1}, 1000).Take(), PictureKey("r").Colour({1, 0, 0, 0.999f}, 1000).Take(), false},
      {"not a number is stable", PictureKey("r").Fixed(nan, 100).Take(), PictureKey("r").Fixed(nan, 100).Take(), true},
      {"huge is not wrapped", PictureKey("r").Fixed(1e30f, 100).Take(), PictureKey("r").Fixed(0, 100).Take(), false},
      // A name that ends in a digit must not run into the first number.
      {"tag and number", PictureKey("skins/1").Int(0).Take(), PictureKey("skins/").Int(0).Take(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}
}  // namespace
