/*
 * Turns presses into visual feedback and clicks into handler calls. BeginPress, SetHeldInside and
 * EndPress set two flags, from which ApplyVisuals derives scale, tint and shadow. Update applies
 * them again, so a change to interactable or to a CanvasGroup above shows without an event. Click
 * reads none of this state.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_raycaster.hpp"

void Button::Awake() { RectTransform::Ensure(gameObject); }

Graphic* Button::Target() const {
  if (targetGraphic) return targetGraphic;
  return gameObject ? gameObject->GetComponent<Graphic>() : nullptr;
}

void Button::Click() {
  if (onAnyClick) onAnyClick(*this);
  onClick.Invoke();
}

bool Button::IsClickable(const GameObject* g) {
  if (!g || g->isDestroyed() || !g->activeInHierarchy()) return false;
  const Button* b = g->GetComponent<Button>();
  if (!b || !b->enabled() || !b->interactable || !CanvasGroup::InteractableFor(g)) return false;
  const RectTransform* rt = RectTransform::Of(g);
  if (!rt) return false;
  const GameObject* hit = UIRaycaster::Pick(rt->GetScreenRect().Center());
  // The topmost element may be a label or icon inside the button, so the climb from the hit to its
  // ancestors accepts it too.
  for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
    if (t->gameObject == g) return true;
  return false;
}

void Button::BeginPress() {
  pressed_ = true;
  heldInside_ = true;
  ApplyVisuals();
}

void Button::SetHeldInside(bool inside) {
  if (heldInside_ == inside) return;
  heldInside_ = inside;
  ApplyVisuals();
}

void Button::EndPress() {
  pressed_ = false;
  heldInside_ = false;
  ApplyVisuals();
}

void Button::Update() { ApplyVisuals(); }

void Button::OnDisable() {
  UIRaycaster::Forget(this);
  pressed_ = heldInside_ = false;
  // With both flags cleared, this restores the scale and the shadow offset of a button disabled in
  // mid-press.
  ApplyVisuals();
}

void Button::ApplyVisuals() {
  const bool held = pressed_ && heldInside_;
  const bool usable = interactable && CanvasGroup::InteractableFor(gameObject);
  const bool scale = transition == ButtonTransition::Scale || transition == ButtonTransition::ScaleAndTint;
  const bool tint = transition == ButtonTransition::ColorTint || transition == ButtonTransition::ScaleAndTint;
  if (auto* rt = RectTransform::Of(gameObject)) rt->feedbackScale = (scale && held) ? pressedScale : 1.f;
  Graphic* g = Target();
  if (!g) return;
  // Disabled wins over held, and the plain case writes white so that an earlier tint is undone.
  if (tint) g->tint = !usable ? disabledTint : held ? pressedTint : Color{1, 1, 1, 1};
  Image* img = g->AsImage();
  if (!img || !img->shadow) return;
  // shadowPressed_ makes the scaling happen once per press: an offset of 10 becomes 3.5 at the
  // default factor and stays there, though Update comes through here repeatedly. Release writes
  // back the saved offset.
  if (held && !shadowPressed_) {
    restShadowOffset_ = img->shadowOffset;
    img->shadowOffset = img->shadowOffset * pressedShadowScale;
    shadowPressed_ = true;
  } else if (!held && shadowPressed_) {
    img->shadowOffset = restShadowOffset_;
    shadowPressed_ = false;
  }
}
