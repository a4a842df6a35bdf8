#include "ui/NumpadController.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "ui/CheatManager.hpp"

void NumpadController::Start() {
  value = gameObject->name;
  const auto& kids = gameObject->transform.children();
  if (!kids.empty())
    if (auto* t = kids[0]->gameObject->GetComponent<Text>()) t->text = value;
  if (auto* b = gameObject->GetComponent<Button>()) b->AddListener([this] { OnClick(); });
}

void NumpadController::OnClick() {
  // The panel this key sits on; a key outside any panel types into the open one.
  CheatManager* panel = nullptr;
  for (Transform* t = &gameObject->transform; t && !panel; t = t->parent()) panel = t->gameObject->GetComponent<CheatManager>();
  if (!panel) panel = CheatManager::Instance;
  if (panel) panel->TypeKey(value);
}
