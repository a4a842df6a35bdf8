#pragma once
#include "board/Hop.hpp"
#include "engine/object.hpp"

class Camera;
class Renderer;
class GameManager;
struct HopDrawParams;

// One hop (ring) on the board.
class HopManager : public Component {
 public:
  int colorID = 0;
  TypeHop typeHop = TypeHop::BLACK;
  Material meshRenderer;  // the material this hop draws with (its own copy)
  Hop hop;                // the look currently applied
  bool isHidden = false;
  GameObject* shadow = nullptr;
  int skin = 0;  // the skin of the template this hop came from

  void Reset();
  void ChangeColor(const Hop& look);
  void SetShadow(bool on);
  bool ShadowShown() const;

  bool RendersWorld() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;

 private:
  bool LiftedOverItsStick(const GameManager& gm) const;
  void DrawLiftCue(Renderer& r, const Camera& cam, const HopDrawParams& p, float slot) const;
};
