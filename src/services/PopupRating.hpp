#pragma once
#include "engine/object.hpp"

// On the rating popup: reports the screen view, under the popup's own name,
// each time it opens.
class PopupRating : public Component {
 public:
  void OnEnable() override;
};
