#pragma once
#include <string>

#include "engine/object.hpp"

namespace sdk {

// The canvas a local service draws over the game on (the consent form, the
// advert cards and strips). It scales as the host's own canvases do: windows
// at least `heightFromAspect` wide for their height match the reference
// height, narrower ones its width, and it follows every resize.
class OverlayCanvas : public Component {
 public:
  static constexpr float kReferenceAspect = 1080.f / 1920.f;  // until the host says otherwise
  float heightFromAspect = kReferenceAspect;

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

  // A full-window canvas drawn at `uiOrder`, kept across scene loads.
  static GameObject* Create(const std::string& name, int uiOrder, float heightFromAspect);
};

}  // namespace sdk
