#include "app/Probe.hpp"

#include <sstream>

#include "app/StateDump.hpp"
#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "solver/solver.hpp"

namespace {
nlohmann::json StickPoint(int index) {
  auto* gm = GameManager::instance;
  if (!gm || !Camera::main || index < 0 || index >= static_cast<int>(gm->sticks.size())) return nullptr;
  Vec2 p = gm->sticks[static_cast<size_t>(index)]->TapPoint(*Camera::main);
  return {{"x", p.x}, {"y", p.y}};
}

nlohmann::json ButtonRect(const std::string& name) {
  GameObject* g = GameObject::Find(name);
  auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
  if (!rt || !g->GetComponent<Button>()) return nullptr;
  Rect r = rt->GetScreenRect();
  return {{"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}, {"w", r.w}, {"h", r.h}, {"clickable", Button::IsClickable(g)}};
}

nlohmann::json Plan() {
  auto* gm = GameManager::instance;
  if (!gm) return nullptr;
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
  if (what == "state") return StateDump::Build();
  if (what == "plan") return Plan();
  if (what == "stick") {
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
