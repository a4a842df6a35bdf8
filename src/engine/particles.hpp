#pragma once
#include <vector>

#include "engine/object.hpp"

// A small world-space burst: confetti and sparkles.
class ParticleSystem : public Component {
 public:
  Color startColor{1, 1, 1, 1};
  Color secondColor{1, 1, 1, 1};
  int count = 24;
  float speed = 3.5f;
  float lifetime = 0.9f;
  float gravity = -6.f;
  float size = 0.09f;  // world units
  bool upward = true;  // bursts upward (confetti) or in all directions

  void Play();
  bool isPlaying() const { return !particles_.empty(); }
  void Update() override;
  bool RendersWorld() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;
  float WorldDepth(const Camera& cam) const override;

 private:
  struct P {
    Vec3 pos, vel;
    float age = 0, spin = 0;
    Color color;
    Vec3 lastPos;  // before the last step, for drawing between steps
    float lastAge = 0, lastSpin = 0;
  };
  std::vector<P> particles_;
};
