#pragma once
#include <vector>

#include "engine/math.hpp"

// The window shapes the game is laid out for, in pixels: desktop windows both
// ways up and the browser's (a notched phone inside its safe area, a phone
// held sideways, a tablet both ways).
inline const std::vector<Vec2>& SupportedWindowShapes() {
  static const std::vector<Vec2> shapes = {{540, 960},   {720, 1280},  {1080, 1920}, {1080, 2400},
                                           {1440, 2560}, {420, 1000},  {900, 700},   {1170, 2289},
                                           {2250, 1107}, {2048, 1536}, {1536, 2048}};
  return shapes;
}
