/*
 * Swaps a cell's background and picture and remembers their names; NotUnLock clears the picture's
 * name and hides its object until SetImageHop shows it again.
 */
#include "shop/SkinHop.hpp"

#include "engine/ui/image.hpp"

void SkinHop::SetImgBG(const Picture& sprite) {
  bg_ = sprite.name;
  if (imgBG) imgBG->SetSprite(sprite.draw);
}

void SkinHop::SetHopSelected(const Picture& sprite) { SetImgBG(sprite); }

void SkinHop::SetImageHop(const Picture& sprite) {
  hop_ = sprite.name;
  if (!imgHop) return;
  imgHop->SetSprite(sprite.draw);
  imgHop->gameObject->SetActive(true);
}

void SkinHop::NotUnLock() {
  hop_.clear();
  if (imgHop) imgHop->gameObject->SetActive(false);
}
