#pragma once
#include "engine/object.hpp"

// Alpha and input switches for a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;             // multiplies every drawing below
  bool interactable = true;    // false: buttons and fields below ignore presses
  bool blocksRaycasts = true;  // false: the subtree is invisible to raycasts
  bool ignoreParentGroups = false;

  // Combined values of the enabled groups on `g` and above it.
  // With `within`, only the groups up to that object count (a cached group).
  static float AlphaFor(const GameObject* g, const GameObject* within = nullptr);
  static bool InteractableFor(const GameObject* g);
  static bool BlocksRaycastsFor(const GameObject* g);
};
