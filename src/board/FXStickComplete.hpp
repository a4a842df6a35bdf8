#pragma once
#include "engine/object.hpp"
#include "engine/particles.hpp"

// The burst over a finished stick, in the stick's colour.
class FXStickComplete : public Component {
 public:
  ParticleSystem* root = nullptr;
  ParticleSystem* fx_1 = nullptr;
  ParticleSystem* fx_2 = nullptr;
  void SetColor(Color color);
};
