#pragma once
#include "engine/object.hpp"

// The area behind the board: a tap there starts the level.
class TapToStart : public Component {
 public:
  void OnMouseDown() override;
  // While the start screen waits for its tap, starts the level as the area
  // does; a stick calls it first, so the player's first tap counts twice.
  static void StartFromTap();
};
