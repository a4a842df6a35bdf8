/*
 * Keeps a highlight as an index into the sticks' on-screen order and draws it as a halo on the
 * board. Rows sorts the active sticks into rows on every call, Order flattens them, and Current
 * looks the index up there, so nothing is cached and sticks may appear or vanish between calls.
 * Step and StepRow change the index, while WorldDepth and OnRenderWorld use it only while the
 * cursor is shown.
 */
#include "ui/StickCursor.hpp"

#include <algorithm>
#include <cmath>

#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace {
constexpr float kSameRow = 0.01f;  // world units of depth
}  // namespace

void StickCursor::Awake() {
  if (!instance) instance = this;
}

void StickCursor::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Input::navigating is shared state: once it is cleared elsewhere the cursor disappears, even
// though shown_ is still true.
bool StickCursor::Shown() const { return shown_ && Input::navigating && Current(); }

void StickCursor::Show() {
  shown_ = true;
  Input::navigating = true;
}

void StickCursor::Hide() { shown_ = false; }

std::vector<std::vector<StickManager*>> StickCursor::Rows() {
  std::vector<std::vector<StickManager*>> rows;
  auto* gm = GameManager::instance;
  if (!gm) return rows;
  std::vector<StickManager*> sticks;
  for (auto* s : gm->sticks)
    if (s && s->gameObject->activeInHierarchy()) sticks.push_back(s);
  // The camera looks toward +z from above: a row further away (larger z) is
  // higher on the screen; x grows to the right.
  std::stable_sort(sticks.begin(), sticks.end(), [](StickManager* a, StickManager* b) {
    const Vec3 pa = a->transform().position(), pb = b->transform().position();
    if (std::abs(pa.z - pb.z) > kSameRow) return pa.z > pb.z;
    return pa.x < pb.x;
  });
  for (auto* s : sticks) {
    // Compared with the first stick of the row, not the previous one, so small differences in
    // depth cannot add up along a row.
    if (rows.empty() || std::abs(rows.back().front()->transform().position().z - s->transform().position().z) > kSameRow)
      rows.emplace_back();
    rows.back().push_back(s);
  }
  return rows;
}

std::vector<StickManager*> StickCursor::Order() {
  std::vector<StickManager*> order;
  for (auto& row : Rows()) order.insert(order.end(), row.begin(), row.end());
  return order;
}

StickManager* StickCursor::Current() const {
  auto order = Order();
  if (order.empty()) return nullptr;
  // The stored position may lie past the end when fewer sticks are active than before; it is
  // clamped for the lookup and left unchanged.
  return order[static_cast<size_t>(std::clamp(position, 0, static_cast<int>(order.size()) - 1))];
}

void StickCursor::Step(int delta) {
  const int n = static_cast<int>(Order().size());
  if (n == 0) return;
  // The remainder of a negative number is negative in C++, hence the second + n: with 5 sticks,
  // going back from 0 gives -1, then 4.
  position = ((std::clamp(position, 0, n - 1) + delta) % n + n) % n;
}

void StickCursor::StepRow(int delta) {
  auto rows = Rows();
  StickManager* current = Current();
  if (!current || rows.size() < 2) return;
  int row = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    if (std::find(rows[r].begin(), rows[r].end(), current) != rows[r].end()) row = static_cast<int>(r);
  // Rows do not wrap as Step does; at the top or bottom row the cursor stays where it is.
  const int target = std::clamp(row + delta, 0, static_cast<int>(rows.size()) - 1);
  if (target == row) return;
  int first = 0;  // on-screen position of the target row's first stick
  for (int r = 0; r < target; ++r) first += static_cast<int>(rows[static_cast<size_t>(r)].size());
  const auto& sticks = rows[static_cast<size_t>(target)];
  const float x = current->transform().position().x;
  int best = 0;
  // A later stick must be nearer by more than 1e-4, so on a tie the left one wins: from x = 0,
  // sticks at -1 and 1 give the one at -1.
  for (size_t i = 1; i < sticks.size(); ++i)
    if (std::abs(sticks[i]->transform().position().x - x) <
        std::abs(sticks[static_cast<size_t>(best)]->transform().position().x - x) - 1e-4f)
      best = static_cast<int>(i);
  // With three sticks in the row above the target and the third of its own row nearest, this is 3
  // + 2 = 5.
  position = first + best;
}

void StickCursor::Select(int onScreenPosition) { position = onScreenPosition; }

float StickCursor::WorldDepth(const Camera& cam) const {
  StickManager* s = Shown() ? Current() : nullptr;
  // After its stick's base and its row's neighbours, before the rings, so the
  // halo lies on the board and the rings stand in it.
  return s ? cam.Depth(s->transform().position()) + 0.02f : 0;
}

void StickCursor::OnRenderWorld(RenderContext& ctx) {
  StickManager* s = Shown() ? Current() : nullptr;
  if (!s || !ctx.camera) return;
  const Camera& cam = *ctx.camera;
  const float ppu = cam.PixelsPerUnit();
  // Flattens the circle to match the camera's tilt: 30 degrees gives 0.5, a halo half as high as
  // it is wide, and 90 gives a full circle.
  const float k = std::sin(cam.tiltDegrees * 3.14159265f / 180.f);
  const Vec3 b = cam.WorldToScreenPoint(s->transform().position());
  const Vec2 centre{b.x, b.y};
  const Vec2 outer{outerRadius * ppu, outerRadius * ppu * k}, inner{innerRadius * ppu, innerRadius * ppu * k};
  Draw::Ellipse(ctx.renderer, centre, outer, Color{color.r, color.g, color.b, 0.22f}, 48);
  Draw::EllipseRing(ctx.renderer, centre, outer, inner, color, 48);
}
