/*
 * Passes a tap on the cell to the current shop and sets the cell's marks from the database.
 */
#include "shop/ThemeShopController.hpp"

#include "engine/ui/button.hpp"
#include "profile/Database.hpp"
#include "shop/PopupShop.hpp"

void ThemeShopController::Awake() {
  if (auto* b = gameObject->GetComponent<Button>()) b->AddListener([this] { OnClickTheme(); });
}

void ThemeShopController::OnClickTheme() {
  if (PopupShop::Instance) PopupShop::Instance->ViewTheme(*this);
}

void ThemeShopController::SetThemeStatus() {
  if (!Database::instance) return;
  const GameData& d = Database::instance->database;
  const bool unlocked = skinID >= 0 && skinID < static_cast<int>(d.themeUnlocked.size()) && d.themeUnlocked[skinID];
  SetStatus(unlocked, d.curTheme == skinID);
  // A locked theme's badge is left as it is, so a refresh does not end its preview.
  if (unlocked && iconPreview) iconPreview->SetActive(false);
}
