#pragma once
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "ui/ButtonLevelInfo.hpp"

class Button;
class Image;
class Text;

// One recycled cell of the level list. Child 0 carries the button.
class ButtonLevelController : public Component {
 public:
  ButtonLevelInfo _buttonLevelInfo;
  int levelID = 0;  // 0-based level index the cell shows
  Text* textLevel = nullptr;
  GameObject* goLock = nullptr;
  GameObject* goTick = nullptr;
  GameObject* goBestTick = nullptr;  // solved once in the level's best move count

  // Looks of the three states (the editor's choice).
  Image* imgCell = nullptr;
  Color colorPassed{1, 1, 1, 1};
  Color colorCurrent{1, 1, 1, 1};
  Color colorLocked{1, 1, 1, 1};
  Color textPassed{0, 0, 0, 1};
  Color textCurrent{1, 1, 1, 1};
  Color textLocked{0, 0, 0, 1};

  void Start() override;
  void ConfigureCell(const ButtonLevelInfo& info, int cellIndex);
  void OnClick();  // the cell tap: replays or plays that level
  // A tap on a locked cell: it shakes and says which level unlocks it.
  void OnClickLocked();
  std::string lockedMessage = "Finish level {} to unlock";  // {} = the level that unlocks it
  float lockedShake = 0.3f;                                  // seconds

  Button* button() const;
};
