#include "ui/GuideHand.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/GameManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/draw.hpp"
#include "engine/interpolation.hpp"
#include "engine/time.hpp"
#include "engine/ui/ui.hpp"

GameObject* GuideHand::Create(GameObject* canvas, const std::string& name, int stickIndex) {
  GameObject* g = UI::CreateSprite(canvas, name, AnchorPreset::TopLeft, {0, 0}, {150, 150}, [](Renderer& r, Rect rc, float a) {
    TextStyle st;
    st.size = rc.h * 0.8f;
    st.color = Color{1, 1, 1, a};
    st.outline = Color::Hex(0x2B2F3A, a);
    st.outlineWidth = 3;
    r.DrawText("\u261D", rc.Center(), st);
  });
  if (auto* rt = RectTransform::Of(g)) rt->pivot = {0.5f, 0};
  g->AddComponent<GuideHand>()->stickIndex = stickIndex;
  return g;
}

// The hand's position is taken from its parent's top-left corner, which sits
// at the reference rectangle's corner only on a window of the reference shape:
// a wider or taller window extends the canvas past it on that axis.
Vec2 GuideHand::StickInParent(const RectTransform& rt, Vec3 screen) const {
  Vec2 c = Canvas::MappingFor(gameObject).ToCanvas(Vec2{screen.x, screen.y});
  if (const RectTransform* parent = rt.ParentRect()) {
    const Rect area = parent->GetCanvasRect();
    c = c - Vec2{area.x, area.y};
  }
  return c;
}

void GuideHand::Update() {
  auto* gm = GameManager::instance;
  auto* rt = RectTransform::Of(gameObject);
  if (!gm || !rt || !Camera::main || stickIndex >= static_cast<int>(gm->sticks.size())) return;
  const Vec2 c = StickInParent(*rt, Camera::main->WorldToScreenPoint(gm->sticks[stickIndex]->transform().position()));
  // A gentle bob so the hint reads as a tap, moved at its own frame rate:
  // each new place is drawn as a jump and the loop sleeps until the next.
  const int64_t now = Time::unscaledTimeUs;
  const int64_t frame = frameRate > 0 ? std::max<int64_t>(1, Time::ToUs(1.f / frameRate)) : 1;
  const int64_t shown = now / frame * frame;
  const Vec2 at{c.x + 20, c.y + 20 + 18 * std::sin(static_cast<float>(shown / 1e6) * 5)};
  if (!(at == rt->anchoredPosition)) {
    rt->anchoredPosition = at;
    if (frameRate > 0) Interpolation::Teleport(gameObject);
  }
  Engine::KeepAwake(frameRate > 0 ? static_cast<double>(shown + frame - now) / 1e6 : 0);
}
