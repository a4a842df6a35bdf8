#pragma once
#include "engine/object.hpp"

// The area behind the board: a tap there starts the level.
class TapToStart : public Component {
 public:
  void OnMouseDown() override;
};
