#pragma once
#include <string>

#include "engine/sprite_cache.hpp"
#include "engine/ui/image.hpp"

// A picture asset: its name and how it is drawn.
struct Picture {
  std::string name;
  Image::SpriteFn draw;
};

// The shop's pictures by name, all drawn procedurally:
//   "skins/1".."skins/27"   a hop skin (skin s is "skins/" + (s + 1))
//   "themes/1".."themes/27" a theme swatch
//   "picker/lock", "picker/lock_random", "picker/selected", "picker/unselect"  picker cell backgrounds
//   "picker/page1".."picker/page3"  the picker's page badges
namespace ShopPictures {
// An unknown name logs a line and gives an empty picture (draws nothing).
Picture Load(const std::string& name);
// The pictures drawn once per size and copied after, shared by every name.
SpriteCache& Cache();
}  // namespace ShopPictures
