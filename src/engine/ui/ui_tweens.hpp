#pragma once
#include "engine/math.hpp"
#include "engine/tween.hpp"

class CanvasGroup;
class Image;
class Text;
class RectTransform;

// UI tweens; the component is the tween's target (Tweens::KillTweensOf(&c)).
// Scale tweens use DOScale on the object's Transform (RectTransform reads its localScale).
Tween DOFade(CanvasGroup& g, float to, float duration);
Tween DOFade(Image& i, float to, float duration);
Tween DOFade(Text& t, float to, float duration);
Tween DOColor(Image& i, Color to, float duration);
Tween DOColor(Text& t, Color to, float duration);
Tween DOFillAmount(Image& i, float to, float duration);
Tween DOAnchorPos(RectTransform& rt, Vec2 to, float duration);
Tween DOSizeDelta(RectTransform& rt, Vec2 to, float duration);
