#pragma once

class GameObject;
class UIManager;
namespace ScreenKit {
enum class BoardTaps;
}

// Builders of the game scene's screens, one file per group of screens.
namespace Scenes {
void BuildLoseScreens(UIManager& ui, GameObject* canvas);         // no-more-moves popup, shuffle mask
void BuildLevelPassedScreens(UIManager& ui, GameObject* canvas);  // level passed, chest popup
void BuildRewardScreens(UIManager& ui, GameObject* canvas);       // booster offer, free gems, reward button, login days
void BuildShopScreens(UIManager& ui, GameObject* canvas);         // shop, skin picker
void BuildListScreens(UIManager& ui, GameObject* canvas);         // level list, special-level popups, cheat panel
void BuildProfileNotice(GameObject* canvas);  // the notice about a save that could not be read
// Keyboard and gamepad play; `withBoard` adds the stick cursor.
void BuildKeyNavigation(bool withBoard);
// A popup of a title and a close button only.
void BuildPlainPopup(GameObject*& field, GameObject* canvas, const char* name, const char* title, ScreenKit::BoardTaps board);
}  // namespace Scenes
