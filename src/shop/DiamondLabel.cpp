/*
 * Copies the diamond count into the text every frame, so balance changes need no notification.
 */
#include "shop/DiamondLabel.hpp"

#include "engine/ui/text.hpp"
#include "profile/Database.hpp"

void DiamondLabel::Update() {
  if (text && Database::instance) text->text = std::to_string(Database::instance->database.diamond);
}
