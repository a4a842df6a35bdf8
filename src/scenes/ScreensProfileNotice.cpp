#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/PopupProfileNotice.hpp"

namespace Scenes {

// The notice about a stored profile that could not be read: above the
// start screen, shown by itself once the game scene runs.
void BuildProfileNotice(GameObject* canvas) {
  ScreenKit::Popup p = ScreenKit::MakePopup(canvas, "popupProfileNotice", "YOUR SAVE", {860, 900}, ScreenKit::BoardTaps::Kept);
  // On the canvas, which runs from the start; the popup itself waits inactive.
  auto* notice = canvas->AddComponent<PopupProfileNotice>();
  notice->popupProfileNotice = p.root;
  notice->textFromBackup =
      "Your latest save could not be read.\nYou keep playing from the backup copy, at level {level}.";
  notice->textSalvaged = "Part of your save could not be read.\nThose values were reset; the rest is kept.";
  notice->textReset = "Your save could not be read, so a new game was started.\nThe old save is kept on this device.";
  GameObject* body = UI::CreateText(p.panel, "textMessage", "", AnchorPreset::TopCenter, {0, 200}, {760, 320}, 40,
                                    ScreenKit::kInk, TextAlign::Center);
  notice->textMessage = ScreenKit::TextOf(body);
  UI::CreateButton(p.panel, "ButtonKeepPlaying", "KEEP PLAYING", AnchorPreset::BottomCenter, {0, -80}, {520, 130},
                   UI::PrimaryButton(), [notice] { notice->ButtonKeepPlaying(); });
}

}  // namespace Scenes
