#pragma once
#include <string>

#include "engine/object.hpp"
#include "shop/ShopPictures.hpp"

class Image;

// One cell of the skin picker: a background and the skin picture.
class SkinHop : public Component {
 public:
  Image* imgBG = nullptr;
  Image* imgHop = nullptr;

  void SetImgBG(const Picture& sprite);
  void SetHopSelected(const Picture& sprite);
  void SetImageHop(const Picture& sprite);
  void NotUnLock();

  // Names of the pictures shown now (the console's state and tests).
  const std::string& Background() const { return bg_; }
  const std::string& HopPicture() const { return hop_; }

 private:
  std::string bg_, hop_;
};
