/*
 * Builds tweens that read and write one field of a UI component through a pair of lambdas. The
 * lambdas hold a raw pointer to the component, so it has to stay alive while its tween runs.
 */
#include "engine/ui/ui_tweens.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {
template <class T, class Owner>
Tween Field(Owner& owner, T Owner::*field, T to, float duration) {
  Owner* p = &owner;
  return Tweens::To<T>([p, field] { return p->*field; }, [p, field](T v) { p->*field = v; }, to, duration).SetTarget(p);
}

// Writes the alpha channel alone, so red, green and blue can be changed by other code during a
// fade.
template <class Owner>
Tween Alpha(Owner& owner, float to, float duration) {
  Owner* p = &owner;
  return Tweens::To<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, duration).SetTarget(p);
}
}  // namespace

Tween DOFade(CanvasGroup& g, float to, float duration) { return Field(g, &CanvasGroup::alpha, to, duration); }
Tween DOFade(Image& i, float to, float duration) { return Alpha(i, to, duration); }
Tween DOFade(Text& t, float to, float duration) { return Alpha(t, to, duration); }
// The template arguments are spelled out because the member pointer belongs to Graphic while the
// argument is an Image, and deduction would find two different owners.
Tween DOColor(Image& i, Color to, float duration) { return Field<Color, Graphic>(i, &Graphic::color, to, duration); }
Tween DOColor(Text& t, Color to, float duration) { return Field<Color, Graphic>(t, &Graphic::color, to, duration); }
Tween DOFillAmount(Image& i, float to, float duration) { return Field(i, &Image::fillAmount, to, duration); }
Tween DOAnchorPos(RectTransform& rt, Vec2 to, float duration) {
  return Field(rt, &RectTransform::anchoredPosition, to, duration);
}
Tween DOSizeDelta(RectTransform& rt, Vec2 to, float duration) {
  return Field(rt, &RectTransform::sizeDelta, to, duration);
}
