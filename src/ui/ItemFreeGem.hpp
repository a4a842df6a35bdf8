#pragma once
#include "engine/object.hpp"

// One step cell of the free-diamond ladder.
class ItemFreeGem : public Component {
 public:
  GameObject* imageSelected = nullptr;  // highlight of the current step
  GameObject* imageClaimed = nullptr;   // mark of a step already taken

  void Normal();
  void Selected();
  void Claimed();
};
