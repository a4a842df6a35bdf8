#pragma once
#include "engine/object.hpp"

class Image;

// Base of the shop's item cells: the item index and its status marks.
class ShopController : public Component {
 public:
  int skinID = 0;  // 0..26, skins and themes alike
  Image* imageIconSkin = nullptr;
  GameObject* goLock = nullptr;
  GameObject* goSelected = nullptr;
  GameObject* goSelectingUnlocked = nullptr;
  GameObject* goSelectingLocked = nullptr;

  // Lock shown exactly when locked, "in use" mark exactly when in use.
  void SetStatus(bool unlocked, bool inUse);
  // The viewing highlight; the locked extra follows the lock mark.
  void ShowViewing(bool on);
  bool IsLocked() const;
};
