/*
 * Combines group settings along the parent chain. One upward walk serves the three queries, each
 * passing a callback that accumulates its value and returns false once no further group can change
 * the result.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

namespace {
// Visits the enabled groups from `g` upward until one ignores its parents.
template <class F>
void ForGroups(const GameObject* g, F&& fn, const GameObject* within = nullptr) {
  // Ending at the parent of `within` keeps the group on `within` itself in the count.
  const Transform* end = within ? within->transform.parent() : nullptr;
  for (const Transform* t = g ? &g->transform : nullptr; t && t != end; t = t->parent()) {
    auto* cg = t->gameObject->GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, so its ignoreParentGroups does not end the walk
    // either.
    if (!cg || !cg->enabled()) continue;
    if (!fn(*cg) || cg->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* g, const GameObject* within) {
  float a = 1;
  ForGroups(
      g,
      [&](const CanvasGroup& cg) {
        a *= std::clamp(cg.alpha, 0.f, 1.f);
        return a > 0;
      },
      within);
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* g) {
  bool ok = true;
  ForGroups(g, [&](const CanvasGroup& cg) { return ok = ok && cg.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* g) {
  bool ok = true;
  ForGroups(g, [&](const CanvasGroup& cg) { return ok = ok && cg.blocksRaycasts; });
  return ok;
}
