/*
 * Sorts HUD children into groups by anchor and enlarges all groups by one shared factor. Attach
 * groups them once and applies the first scale; afterwards Update rewrites the groups only when
 * the wanted factor differs from the one in use.
 */
#include "ui/HudScale.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace {
// One full-size group per anchor point, pivoted on it, so scaling the group
// grows its children away from their corner as their own layout has them.
void GroupByAnchor(GameObject* container, std::vector<Transform*>& groups) {
  std::map<std::pair<float, float>, GameObject*> byAnchor;
  // Copied first, because adding groups and moving children changes the container's own list
  // during the loop.
  std::vector<Transform*> children(container->transform.children().begin(), container->transform.children().end());
  for (Transform* child : children) {
    const RectTransform* rt = RectTransform::Of(child->gameObject);
    // A stretched child has no single anchor point to grow from, so it stays where it is.
    if (!rt || !(rt->anchorMin == rt->anchorMax)) continue;
    GameObject*& group = byAnchor[{rt->anchorMin.x, rt->anchorMin.y}];
    if (!group) {
      group = UI::CreateRect(container, container->name + "Corner", AnchorPreset::StretchAll, {0, 0}, {0, 0});
      RectTransform::Of(group)->pivot = rt->anchorMin;
      groups.push_back(&group->transform);
    }
    child->SetParent(&group->transform);
  }
}
}  // namespace

HudScale* HudScale::Attach(GameObject* canvas, const std::vector<GameObject*>& containers,
                           const std::vector<GameObject*>& extra) {
  if (!canvas) return nullptr;
  auto* scale = canvas->AddComponent<HudScale>();
  for (GameObject* c : containers)
    if (c) GroupByAnchor(c, scale->groups);
  for (GameObject* e : extra)
    if (e) scale->groups.push_back(&e->transform);
  scale->Apply();
  return scale;
}

bool HudScale::IsCornerGroup(const Transform* t) const {
  // The extras stand on the canvas itself and are controls' groups of their own.
  return t && t->parent() && t->parent()->gameObject != gameObject && std::find(groups.begin(), groups.end(), t) != groups.end();
}

// With a floor of 12 px, a font of 36 and a canvas scale of 0.25, labels draw at 9 px and the
// factor is 12 / 9, about 1.33. At scale 0.1 it would be 3.33 and is held to maxScale, 2.
float HudScale::Wanted() const {
  const float floorPx = Text::minLegiblePx;
  const float canvasScale = Canvas::MappingFor(gameObject).scale;
  if (floorPx <= 0 || canvasScale <= 0 || legibleFont <= 0) return 1;
  return std::clamp(floorPx / (legibleFont * canvasScale), 1.f, maxScale);
}

void HudScale::Update() {
  if (Wanted() != applied_) Apply();
}

void HudScale::Apply() {
  applied_ = Wanted();
  for (Transform* g : groups) g->localScale = Vec3{applied_, applied_, 1};
}
