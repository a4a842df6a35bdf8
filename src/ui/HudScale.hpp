#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

// On a canvas too short for its HUD (a phone held sideways) the HUD's corner
// groups grow about their corners until the HUD's body text reaches the
// legibility floor (Text::minLegiblePx); the board frames itself in what is
// left. Where no floor is set (the desktop) or it is met, nothing changes.
class HudScale : public Component {
 public:
  float legibleFont = 36;  // canvas units of the HUD's small labels, which must meet the floor
  float maxScale = 2;
  std::vector<Transform*> groups;  // scaled about their pivots

  // Moves each point-anchored child of `containers` into a group of its own
  // anchor, pivoted there, and keeps `extra` (whose pivots sit where they
  // should grow from) scaled with them.
  static HudScale* Attach(GameObject* canvas, const std::vector<GameObject*>& containers,
                          const std::vector<GameObject*>& extra);
  float Scale() const { return applied_; }
  // True for a corner group Attach made (whose children are the HUD's controls).
  bool IsCornerGroup(const Transform* t) const;
  void Update() override;
  void Apply();

 private:
  float applied_ = 1;
  float Wanted() const;
};
