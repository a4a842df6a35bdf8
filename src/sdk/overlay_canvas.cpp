/*
 * Builds a canvas that survives scene loads and refits its scaling on enable, on each update and
 * once more in Create, after the aspect is stored.
 */
#include "sdk/overlay_canvas.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"

namespace sdk {

void OverlayCanvas::Fit() {
  // An object without a CanvasScaler is left alone.
  if (auto* scaler = gameObject->GetComponent<CanvasScaler>())
    scaler->matchWidthOrHeight = CanvasScaler::MatchForAspect(Engine::ScreenSize(), heightFromAspect);
}

GameObject* OverlayCanvas::Create(const std::string& name, int uiOrder, float heightFromAspect) {
  GameObject* root = UI::CreateCanvas(name, uiOrder);
  GameObject::DontDestroyOnLoad(root);
  auto* fit = root->AddComponent<OverlayCanvas>();
  fit->heightFromAspect = heightFromAspect;
  fit->Fit();  // enabled before its aspect was set
  return root;
}

}  // namespace sdk
