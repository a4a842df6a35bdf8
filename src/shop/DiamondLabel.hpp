#pragma once
#include "engine/object.hpp"

class Text;

// Keeps a text showing the player's diamonds (the shop and picker panels lie
// over the HUD counter).
class DiamondLabel : public Component {
 public:
  Text* text = nullptr;
  void Update() override;
};
