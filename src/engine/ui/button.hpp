#pragma once
#include <functional>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/ui_event.hpp"

class Graphic;

// How a held or disabled button looks.
enum class ButtonTransition { None, ColorTint, Scale, ScaleAndTint };

// A pressable element. A click fires on pointer-up inside the button after a
// pointer-down on it; dragging a scroll list cancels the press.
class Button : public Component {
 public:
  UIEvent<> onClick;
  bool interactable = true;
  // A stop of the keyboard focus (Tab); hidden tap targets and adverts are not.
  bool navigable = true;

  ButtonTransition transition = ButtonTransition::ScaleAndTint;
  float pressedScale = 0.95f;
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // While held, an Image target's shadow offset is multiplied by this (the
  // raised edge of a button shortens as it goes down).
  float pressedShadowScale = 0.35f;
  // Tinted and shadow-pressed graphic; the Graphic on this object when null.
  Graphic* targetGraphic = nullptr;

  // Runs before the handlers of every click (the game's button sound).
  static inline std::function<void(Button&)> onAnyClick;

  void AddListener(std::function<void()> fn) { onClick.AddListener(std::move(fn)); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  // Runs the click handlers now, as a tap would (no checks; see IsClickable).
  void Click();

  bool IsPressed() const { return pressed_; }
  // Active in the hierarchy, enabled, interactable, every CanvasGroup above
  // interactable, and the topmost UI element at its centre is this button or
  // something inside it.
  static bool IsClickable(const GameObject* g);

  // Driven by UIRaycaster.
  void BeginPress();
  void SetHeldInside(bool inside);  // feedback follows the pointer in and out
  void EndPress();                  // releases without clicking

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  Graphic* Target() const;
  void ApplyVisuals();
  bool pressed_ = false;
  bool heldInside_ = false;
  bool shadowPressed_ = false;
  Vec2 restShadowOffset_;
};
