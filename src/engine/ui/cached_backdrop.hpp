#pragma once
#include "engine/object.hpp"

// Put on a popup's full-screen dim: everything drawn before this object's
// children (the screen behind, the board, the HUD, the dim itself) becomes
// one opaque picture, copied while it would draw the same, so an open popup
// costs only what is in front of the dim. The last enabled one in drawing
// order counts; while what is behind changes frame after frame, or the
// renderer has no pictures, the frame is drawn whole as usual.
class CachedBackdrop : public Component {
 public:
  bool EndsBackdrop() const override { return true; }
};
