/*
 * Answers a test's question about the running game with JSON. Answer reads the first word, passes
 * a further argument on where one is needed, and calls the matching helper. The helpers look at
 * the live board, camera and objects at that moment, so positions hold only until the next change.
 * Null also stands for a stick, button or board that is not there.
 */
#include "app/Probe.hpp"

#include <sstream>

#include "app/StateDump.hpp"
#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/rect_transform.hpp"
#include "solver/solver.hpp"

namespace {
nlohmann::json StickPoint(int index) {
  auto* gm = GameManager::instance;
  if (!gm || !Camera::main || index < 0 || index >= static_cast<int>(gm->sticks.size())) return nullptr;
  const StickManager* s = gm->sticks[static_cast<size_t>(index)];
  Vec2 p = s->TapPoint(*Camera::main);
  Rect b = s->ScreenBounds(*Camera::main);
  return {{"x", p.x}, {"y", p.y}, {"box", {{"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}}}};
}

nlohmann::json ButtonRect(const std::string& name) {
  GameObject* g = GameObject::Find(name);
  auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
  if (!rt || !g->GetComponent<Button>()) return nullptr;
  Rect r = rt->GetScreenRect();
  // x and y are the centre, ready for a tap, not the corner: a button starting at 100 and 80 wide
  // gives 140. A button that cannot be clicked is still reported, marked as such.
  return {{"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}, {"w", r.w}, {"h", r.h}, {"clickable", Button::IsClickable(g)}};
}

// Every label on screen with the pixel size it was last drawn at.
nlohmann::json TextSizes() {
  nlohmann::json out = nlohmann::json::array();
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    const Text* t = o->GetComponent<Text>();
    if (!t || !t->enabled() || t->text.empty() || t->color.a * t->tint.a <= 0 || t->LastPixelSize() <= 0) continue;
    if (CanvasGroup::AlphaFor(o.get()) <= 0) continue;
    out.push_back({{"text", t->text}, {"px", t->LastPixelSize()}});
  }
  return out;
}

nlohmann::json Plan() {
  auto* gm = GameManager::instance;
  if (!gm) return nullptr;
  // The search runs inside this call, from the board as it stands; the moves are listed as from
  // and to pairs and not played.
  solver::SolveResult plan = solver::Solver::Solve(gm->RulesBoard());
  nlohmann::json moves = nlohmann::json::array();
  for (auto [from, to] : plan.moves) moves.push_back({from, to});
  return {{"solvable", plan.solvable}, {"moves", moves}};
}
}  // namespace

nlohmann::json Probe::Answer(const std::string& query) {
  std::istringstream in(query);
  std::string what;
  in >> what;
  // The state is built in a fixed key order, but plain nlohmann::json sorts its keys by name.
  if (what == "state") return StateDump::Build();
  if (what == "plan") return Plan();
  if (what == "texts") return TextSizes();
  if (what == "stick") {
    // With no number in the query this stays -1, which StickPoint answers with null.
    int index = -1;
    in >> index;
    return StickPoint(index);
  }
  if (what == "button") {
    std::string name;
    in >> name;
    return ButtonRect(name);
  }
  return nullptr;
}
