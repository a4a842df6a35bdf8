#pragma once
#include "engine/object.hpp"
#include "profile/Database.hpp"

// Small helpers the screen controllers share.
namespace ScreenHelpers {
inline GameData& Profile() { return Database::instance->database; }
inline void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace ScreenHelpers
