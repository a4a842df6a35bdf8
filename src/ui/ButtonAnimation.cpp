/*
 * Starts an endless back-and-forth scale tween; at the defaults a full pulse takes 0.6 s.
 */
#include "ui/ButtonAnimation.hpp"

#include "engine/tween.hpp"
#include "engine/ui/rect_transform.hpp"

void ButtonAnimation::Start() {
  m_RectTransform = RectTransform::Of(gameObject);
  Transform& t = gameObject->transform;
  DOScale(t, Vec3{pulseScale, pulseScale, 1}, halfPeriod).SetLoops(-1, LoopType::Yoyo);
}
