#include "ui/GuideHand.hpp"

#include <cmath>

#include "board/GameManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/draw.hpp"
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

void GuideHand::Update() {
  auto* gm = GameManager::instance;
  auto* rt = RectTransform::Of(gameObject);
  if (!gm || !rt || !Camera::main || stickIndex >= static_cast<int>(gm->sticks.size())) return;
  Vec3 p = Camera::main->WorldToScreenPoint(gm->sticks[stickIndex]->transform().position());
  Vec2 c = Canvas::ScreenToCanvas({p.x, p.y});
  // A gentle bob so the hint reads as a tap.
  rt->anchoredPosition = {c.x + 20, c.y + 20 + 18 * std::sin(Time::unscaledTime * 5)};
  Engine::KeepAwake();
}
