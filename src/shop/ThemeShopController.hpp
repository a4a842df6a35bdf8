#pragma once
#include "shop/ShopController.hpp"

// A theme cell of the shop; a locked theme shows a preview badge on its first tap.
class ThemeShopController : public ShopController {
 public:
  GameObject* iconPreview = nullptr;

  void Awake() override;  // adds its tap handler: a cell answers from its first frame
  void OnClickTheme();
  void SetThemeStatus();
};
