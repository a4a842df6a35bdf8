/*
 * Keeps one fractional offset, in pages, which drags, snap tweens and jumps write and Layout turns
 * into page positions. Releases and wheel steps go through GoToPage, which clamps the index, so a
 * step past either end settles on the nearest page.
 */
#include "shop/ShopPager.hpp"

#include <algorithm>

#include "engine/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "shop/PageSwipe.hpp"

void ShopPager::Start() {
  auto* swipe = gameObject->GetComponent<PageSwipe>();
  if (!swipe) return;
  swipe->onDrag = [this](float dx) {
    if (!inDrag_) {
      inDrag_ = true;
      // A snap still running would keep writing offset_ against the drag, so it stops before the
      // drag's origin is taken.
      Tweens::KillTweensOf(this);
      dragFrom_ = offset_;
    }
    const float w = std::max(1.f, RectTransform::Of(gameObject)->Size().x);
    const float last = static_cast<float>(std::max(0, PageCount() - 1));
    // dx counts from the start of the drag: 400 wide, from page 1, dx = -100 gives 1 + 0.25 =
    // 1.25.
    offset_ = std::clamp(dragFrom_ - dx / w, -rubberBand, last + rubberBand);
    Layout();
  };
  swipe->onRelease = [this](int dir) {
    inDrag_ = false;
    GoToPage(currentPage + dir);
  };
  swipe->onWheel = [this](int dir) { GoToPage(currentPage + dir); };
}

int ShopPager::PageCount() const { return tfPages ? static_cast<int>(tfPages->children().size()) : 0; }

void ShopPager::GoToPage(int page, bool animate) {
  currentPage = std::clamp(page, 0, std::max(0, PageCount() - 1));
  Tweens::KillTweensOf(this);
  const float target = static_cast<float>(currentPage);
  if (animate && snapTime > 0) {
    Tweens::To<float>([this] { return offset_; }, [this](float v) { offset_ = v; }, target, snapTime)
        .SetEase(Ease::OutCubic)
        .SetTarget(this);
  } else {
    offset_ = target;
  }
  PaintDots();
  Layout();
}

// The tween changes only offset_, so the pages move because this runs each frame.
void ShopPager::Update() { Layout(); }

void ShopPager::Layout() {
  auto* rt = RectTransform::Of(gameObject);
  if (!tfPages || !rt) return;
  const float w = rt->Size().x;
  const auto& pages = tfPages->children();
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* prt = RectTransform::Of(pages[i]->gameObject);
    if (!prt) continue;
    prt->SetAnchorPreset(AnchorPreset::StretchAll);
    prt->sizeDelta = {0, 0};
    // At offset 1.25 and width 400, page 1 sits at -100 and page 2 at 300.
    prt->anchoredPosition = {(static_cast<float>(i) - offset_) * w, 0};
  }
}

void ShopPager::PaintDots() {
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->color = static_cast<int>(i) == currentPage ? dotOn : dotOff;
}
