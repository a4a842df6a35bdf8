#pragma once
#include "shop/ShopController.hpp"

// A skin cell of the shop.
class SkinShopController : public ShopController {
 public:
  void Awake() override;  // adds its tap handler: a cell answers from its first frame
  void OnClickSkin();
  void SetSkinStatus();
};
