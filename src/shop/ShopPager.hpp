#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

class Image;
class PageSwipe;

// Lays the pages under `tfPages` side by side in this area and slides
// between them: swipes and the wheel (PageSwipe on the same object) and the
// page dots.
class ShopPager : public Component {
 public:
  Transform* tfPages = nullptr;
  std::vector<Image*> dots;
  Color dotOn = Color::Hex(0x34C46A);
  Color dotOff = Color::Hex(0xD3D8E0);
  float snapTime = 0.3f;
  float rubberBand = 0.18f;  // how far past the first or last page a drag may pull, in pages

  int currentPage = 0;

  void Start() override;
  void Update() override;
  void GoToPage(int page, bool animate = true);
  int PageCount() const;
  float Offset() const { return offset_; }  // in pages; a fraction while sliding

 private:
  void Layout();
  void PaintDots();
  float offset_ = 0;
  float dragFrom_ = 0;
  bool inDrag_ = false;
};
