/*
 * Builds a game world from a stored profile and drives its level list as a player would. A test
 * makes a TestWorld from SetupAt, waits for the board, calls OpenList and then finds or taps cells
 * by entry index. Entries count from 0 and levels from 1, so entry 6 is level 7.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "support/TestWorld.hpp"
#include "ui/ButtonLevelController.hpp"
#include "ui/CheatManager.hpp"
#include "ui/PopupListLevel.hpp"
#include "ui/UIManager.hpp"

// A stored profile that has passed `level` levels (no adverts in the way).
inline std::string ProfileAt(int level, int levelSpecial = 1) {
  GameData d;
  d.level = level;
  d.levelSpecial = levelSpecial;
  d.noAds = true;
  return d.ToJsonText();
}

inline TestWorld::Setup SetupAt(int level, int levelSpecial = 1) {
  // The environment belongs to the whole process, so a value left in it would reach each world
  // built later.
  unsetenv(CheatManager::kPassEnv);
  TestWorld::Setup s;
  s.profileJson = ProfileAt(level, levelSpecial);
  return s;
}

inline PopupListLevel& ListOf(TestWorld& w) { return *w.ui().popupListLevel->GetComponent<PopupListLevel>(); }
inline ScrollList& ScrollOf(TestWorld& w) { return *ListOf(w)._recyclableScrollRect; }

inline void OpenList(TestWorld& w) {
  w.ui().popupListLevel->SetActive(true);
  w.Frame();
  w.Advance(0.3);  // the pop-in
}

// Gives null when the list has no cell for the entry, as when it lies far out of view.
inline ButtonLevelController* CellFor(TestWorld& w, int index) {
  GameObject* cell = ScrollOf(w).CellFor(index);
  return cell ? cell->GetComponent<ButtonLevelController>() : nullptr;
}

// A player's tap on the middle of the cell showing `index`.
inline void TapCell(TestWorld& w, int index) {
  // A failed ASSERT returns from this helper alone; the calling test runs on.
  ButtonLevelController* c = CellFor(w, index);
  ASSERT_NE(c, nullptr) << "no cell shows entry " << index;
  Rect r = RectTransform::Of(c->gameObject)->GetCanvasRect();
  w.TapCanvas(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  w.Frame();
}

// Runs no frame, so the caller decides how much time passes between events.
inline void Pointer(InputEvent::Kind kind, Vec2 canvasPoint) {
  InputEvent e;
  e.kind = kind;
  e.pos = Canvas::CanvasToScreen(canvasPoint);
  Engine::HandleInput(e);
}
