#pragma once
#include <vector>

#include "engine/object.hpp"
#include "engine/pool.hpp"
#include "engine/ui/image.hpp"
#include "shop/TypeItem.hpp"

class Button;
class Database;
class ShopPager;
class SkinShopController;
class Text;
class ThemeShopController;

// The skin and theme shop: two tabs of three pages of nine cells, buying,
// selecting and previewing. Lives on the shop popup's root object.
class PopupShop : public Component {
 public:
  static inline PopupShop* Instance = nullptr;
  static constexpr int kPages = 3;
  static constexpr int kCellsPerPage = 9;

  Database* database = nullptr;
  // Editor data (the scene builder fills these).
  Prefab prefabPageSkin;  // a page of nine slots, "slot0".."slot8"
  Transform* tfPageSkin = nullptr;
  Transform* tfPageTheme = nullptr;
  Prefab prefabSkinItem;
  Prefab prefabThemeItem;
  std::vector<Image::SpriteFn> arIconSkin;
  std::vector<Image::SpriteFn> arIconTheme;
  int costSkin = 0;
  Text* textCostSkin = nullptr;
  int rewardDiamond = 0;
  Text* textRewardDiamond = nullptr;
  Button* buttonSkin = nullptr;
  Button* buttonTheme = nullptr;
  GameObject* goScrollSkin = nullptr;
  GameObject* goScrollTheme = nullptr;
  GameObject* goButtonSkin = nullptr;
  GameObject* goButtonTheme = nullptr;
  GameObject* panelBackShop = nullptr;
  Button* buttonUnlock = nullptr;
  Button* buttonSelect = nullptr;
  GameObject* goSelected = nullptr;
  // The page areas of the tabs: they follow the viewed item.
  ShopPager* pagerSkin = nullptr;
  ShopPager* pagerTheme = nullptr;

  // State.
  std::vector<SkinShopController*> listSkinShop;
  std::vector<ThemeShopController*> listThemeShop;
  int currentSkinID = 0;
  int currentThemeID = 0;
  TypeItem typeItem = TypeItem::Skin;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnClickSkin();
  void OnClickTheme();
  void OnClickUnlock();
  void OnClickSelect();
  void ButtonRewardDiamond();
  void OnClickBack();

  // Called by the cells.
  void ViewSkin(SkinShopController& cell);
  void ViewTheme(ThemeShopController& cell);
  void RefreshSkinStatus();
  void RefreshThemeStatus();

 private:
  void BuildTab(Transform* parent, const Prefab& item, const std::vector<Image::SpriteFn>& icons, bool skins);
  void ShowButtons(bool unlocked, bool inUse);
  void BuySkin();
  void BuyTheme();
  bool started_ = false;
};
