/*
 * Tracks enabled blockers in one shared list, so the answer follows popups as they open and close.
 */
#include "ui/BoardBlocker.hpp"

#include <algorithm>

bool BoardBlocker::AnyBlocking() {
  return std::any_of(shown_.begin(), shown_.end(), [](const BoardBlocker* b) { return b->blocksBoard; });
}

void BoardBlocker::Declare(GameObject* popup, bool blocksBoard) {
  if (!popup) return;
  // Declaring again updates the existing flag instead of adding a second component.
  auto* b = popup->GetComponent<BoardBlocker>();
  if (!b) b = popup->AddComponent<BoardBlocker>();
  b->blocksBoard = blocksBoard;
}

void BoardBlocker::OnEnable() { shown_.push_back(this); }

void BoardBlocker::OnDisable() { std::erase(shown_, this); }
