#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "shop/ShopPictures.hpp"

class CanvasGroup;
class Database;
class Image;
class SkinHop;
class Text;

// The paged hop skin picker: three pages of nine skins; a random locked skin
// of the page is won for the page's price through a short roulette.
class UISkinManager : public Component {
 public:
  static constexpr int kPages = 3;
  static constexpr int kCells = 9;

  Database* database = nullptr;
  // Editor data (the scene builder fills these).
  Text* textTypeHop = nullptr;
  Image* imgTypeHop = nullptr;
  Text* textDiamondUnlock = nullptr;
  GameObject* imgNextLeft = nullptr;
  GameObject* imgNextRight = nullptr;
  std::vector<Image*> imgDotPage;
  std::vector<SkinHop*> hopSkins;
  std::vector<Picture> spriteTypeHop;
  Picture spriteLock, spriteLockRandom, spriteSelected, spriteUnSelelect;
  Color colorPageUnSelect{1, 1, 1, 0.4f};
  int rewardDiamond = 0;
  float timeWait = 0.1f;
  CanvasGroup* canAction = nullptr;
  std::vector<std::string> nameTypeHop;
  std::vector<int> priceTypeHop;

  // State.
  int curType = 0;
  WaitForSeconds waitForSeconds{0.1f};
  std::vector<int> listRandom;

  void Start() override;
  void OnEnable() override;

  void ResetUISkin();
  void SelectHop(int index);
  void NextRight();
  void NextLeft();
  void ButtonUnlockRandom();
  void ButtonRewardDiamond();

 private:
  Routine CoRandomSkin(int won);
  void LightEntry(int i);
  SkinHop* CellOf(int skin) const;
  int Price() const;
  bool started_ = false;
};
