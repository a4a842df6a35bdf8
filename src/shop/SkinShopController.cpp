/*
 * Passes a tap on the cell to the current shop and sets the cell's marks from the database.
 */
#include "shop/SkinShopController.hpp"

#include "engine/ui/button.hpp"
#include "profile/Database.hpp"
#include "shop/PopupShop.hpp"

void SkinShopController::Awake() {
  if (auto* b = gameObject->GetComponent<Button>()) b->AddListener([this] { OnClickSkin(); });
}

void SkinShopController::OnClickSkin() {
  if (PopupShop::Instance) PopupShop::Instance->ViewSkin(*this);
}

void SkinShopController::SetSkinStatus() {
  if (!Database::instance) return;
  const GameData& d = Database::instance->database;
  // An index outside hopSkins counts as locked instead of being read.
  const bool unlocked = skinID >= 0 && skinID < static_cast<int>(d.hopSkins.size()) && d.hopSkins[skinID];
  SetStatus(unlocked, d.curHop == skinID);
}
