#pragma once
#include <vector>

#include "engine/object.hpp"
#include "engine/pool.hpp"
#include "ui/ButtonLevelInfo.hpp"

class ButtonLevelController;
class RectTransform;
class ScrollList;

// The level list: 10,000 entries over a recycling list that makes only the
// cells in view and hands them on while scrolling.
class PopupListLevel : public Component {
 public:
  bool isFirstOpen = true;
  ScrollList* _recyclableScrollRect = nullptr;
  RectTransform* contentRt = nullptr;
  std::vector<ButtonLevelController*> listButtonLevels;  // every cell the list made
  std::vector<ButtonLevelInfo> _listLevelInfo;

  // Editor values.
  int levelCount = 10000;
  Prefab prefabCell;            // one cell: ButtonLevelController on the root, its button as child 0
  float openScrollOffset = 300;  // where the settings' list button opens the list
  int rowsAboveCurrent = 5;      // back-to-current puts the entry this many before the current one at the top

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  int GetItemCount() const { return static_cast<int>(_listLevelInfo.size()); }
  void SetCell(GameObject* cell, int index);

  void ButtonListLevel();
  void OnClickBackToCurrentLevel();

 private:
  GameObject* CreateCell(GameObject* content);
  void ScrollTo(int index);
};
