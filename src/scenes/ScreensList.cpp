#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
using namespace ScreenKit;

void BuildListScreens(UIManager& ui, GameObject* canvas) {
  BuildPlainPopup(ui.popupListLevel, canvas, "popupListLevel", "LEVELS");
  BuildPlainPopup(ui.popupSpecialLevelPlay, canvas, "popupSpecialLevelPlay", "SPECIAL LEVEL");
  BuildPlainPopup(ui.popupSpecialLevelQuit, canvas, "popupSpecialLevelQuit", "QUIT SPECIAL LEVEL?");
}
}  // namespace Scenes
