#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
using namespace ScreenKit;

void BuildShopScreens(UIManager& ui, GameObject* canvas) { BuildPlainPopup(ui.popupShop, canvas, "popupShop", "SHOP"); }
}  // namespace Scenes
