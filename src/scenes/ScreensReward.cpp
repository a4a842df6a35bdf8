#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
using namespace ScreenKit;

void BuildRewardScreens(UIManager& ui, GameObject* canvas) {
  BuildPlainPopup(ui.popupReward, canvas, "popupReward", "CHEST REWARD");
  BuildPlainPopup(ui.popupAddItems, canvas, "popupAddItems", "MORE BOOSTERS");
  BuildPlainPopup(ui.popupFreeGem, canvas, "popupFreeGem", "FREE DIAMONDS");
  ui.buttonFreeRewarded = Named(RoundButton(canvas, "buttonFreeRewarded", "\u2605", AnchorPreset::MiddleLeft, {40, 0}, 130,
                                            Color::Hex(0xFFC93B), {}));
  ui.buttonFreeRewarded->SetActive(false);
}
}  // namespace Scenes
