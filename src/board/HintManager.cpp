#include "board/HintManager.hpp"

#include <algorithm>
#include <cmath>

#include "board/BoardReports.hpp"
#include "board/GameManager.hpp"
#include "board/HopManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/tween.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

using solver::Advice;
using solver::Query;
using solver::Verdict;

namespace {
const Color kHintColor = Color::Hex(0xFFC93C);
}  // namespace

void HintManager::Awake() {
  if (!instance) instance = this;
}

void HintManager::OnDestroy() {
  runner_.Cancel();
  bestRunner_.Cancel();
  if (instance == this) instance = nullptr;
}

bool HintManager::CanAsk() const {
  return manager && !manager->sticks.empty() && manager->gameState != GameState::WIN && !manager->CheckCompleted();
}

bool HintManager::RequestHint() {
  // Not while the rings are still dropping in: they are not at rest to be lifted.
  if (!CanAsk() || manager->isIntro) return false;
  if (HintShown() || HintPending()) return true;
  // A lifted ring goes back first: the hint is about the board at rest.
  if (manager->cacheIndexTap1 >= 0 && manager->isMoveDone) manager->ResetTapWithMove();
  if (!manager->isMoveDone || boardChanging_) {
    wantHint_ = true;  // asked about the board once the move has landed
    return true;
  }
  AskHint(manager->RulesBoard());
  return true;
}

void HintManager::AskHint(const RuleBoard& board) {
  wantHint_ = false;
  solver::QueryLimits limits;
  limits.maxStates = manager->config.hintMaxStates;
  runner_.Ask(Query::Kind::NextMove, board, [this](const Advice& a) { OnHintAnswer(a); }, limits);
}

void HintManager::OnHintAnswer(const Advice& a) {
  UIManager* ui = manager ? manager->uiManager : nullptr;
  if (a.verdict == Verdict::Lost) {
    SetLostCause(true);
    return;
  }
  const int n = static_cast<int>(manager->sticks.size());
  if (a.verdict != Verdict::Winnable || a.move.first < 0 || a.move.first >= n || a.move.second < 0 || a.move.second >= n) {
    // Too hard to prove within the budget: no hint is better than a wrong one, and none is charged.
    if (ui) ui->ShowText("No hint found", ui->MessageAnchor(), 0.8f);
    return;
  }
  manager->data->SetItemHint(-1);
  ShowHint(a.move.first, a.move.second);
  if (ui) ui->SetupButtonHint();
  BoardReports::HintUsed(manager->currentLevelID, manager->turnPlay, manager->data->database.itemHint);
  BoardReports::Booster("hint", manager->isHardLevel);
}

void HintManager::ShowHint(int from, int to) {
  ClearHint();
  hintFrom = from;
  hintTo = to;
  StickManager* s = manager->sticks[from];
  if (!s->hops.empty()) {
    HopManager* h = s->hops.back();
    hintedHop_ = h;
    hintedRestY_ = manager->config.distanceHop * static_cast<float>(s->hops.size() - 1);
    Transform& t = h->transform();
    Tweens::KillTweensOf(&t);
    const Vec3 p = t.position();
    t.SetPosition({p.x, hintedRestY_, p.z});
    DOMoveY(t, hintedRestY_ + manager->config.hintLift, manager->config.timeMoveFirst);
    DOScale(t, manager->config.hintPulseScale, manager->config.hintPulsePeriod / 2)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  glow_ = 0;
  Tweens::To<float>([this] { return glow_; }, [this](float v) { glow_ = v; }, 1.f, manager->config.hintPulsePeriod / 2)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(this);
}

void HintManager::DropHintedRing() {
  if (!hintedHop_) return;
  Transform& t = hintedHop_->transform();
  Tweens::KillTweensOf(&t);
  t.localScale = {1, 1, 1};
  // Only a ring still on its stick's top, at rest under the hint, goes back down.
  if (hintFrom >= 0 && hintFrom < static_cast<int>(manager->sticks.size()) &&
      !manager->sticks[hintFrom]->hops.empty() && manager->sticks[hintFrom]->hops.back() == hintedHop_ &&
      manager->cacheIndexTap1 != hintFrom)
    DOMoveY(t, hintedRestY_, manager->config.timeMoveSecond).SetEase(Ease::OutBounce);
  hintedHop_ = nullptr;
}

void HintManager::ClearHint() {
  if (!HintShown() && !hintedHop_) return;
  DropHintedRing();
  Tweens::KillTweensOf(this);
  hintFrom = hintTo = -1;
  glow_ = 0;
  Engine::RequestRedraw();
}

void HintManager::OnStickTapped(int index) {
  if (!HintShown()) return;
  if (index == hintFrom && manager->cacheIndexTap1 < 0) {
    // The player follows the hint: the selection lifts the ring, the glow stays on the target.
    if (hintedHop_) {
      Tweens::KillTweensOf(&hintedHop_->transform());
      hintedHop_->transform().localScale = {1, 1, 1};
      hintedHop_ = nullptr;
    }
    return;
  }
  if (index == hintTo && manager->cacheIndexTap1 == hintFrom) return;  // the hinted move itself
  ClearHint();
}

void HintManager::OnBoardChanging() {
  // What was asked about the board the undo leaves is no answer for the one it lands on.
  wantHint_ = wantHint_ || runner_.Asking(Query::Kind::NextMove);
  runner_.Cancel();
  ClearHint();
  boardChanging_ = true;
}

void HintManager::OnBoardChanged() {
  boardChanging_ = false;
  ClearHint();
  runner_.Cancel();
  verdict = Verdict::Unknown;
  SetLostCause(false);
  if (!CanAsk()) {
    wantHint_ = false;
    return;
  }
  const RuleBoard board = manager->RulesBoard();
  // With no move left the no-more-moves popup speaks for itself.
  if (!Rules::HasAnyMove(board)) {
    wantHint_ = false;
    return;
  }
  if (wantHint_) AskHint(board);
  AskLostCause(board);
}

void HintManager::AskLostCause(const RuleBoard& board) {
  solver::QueryLimits limits;
  limits.maxStates = manager->config.lostCauseMaxStates;
  verdict = Verdict::Unknown;
  runner_.Ask(Query::Kind::CanWin, board, [this](const Advice& a) {
    verdict = a.verdict;
    // Only a proof speaks: out of budget says nothing.
    if (a.verdict == Verdict::Lost) SetLostCause(true);
  }, limits);
}

void HintManager::SetLostCause(bool lost) {
  if (lost == isLostCause) return;
  isLostCause = lost;
  UIManager* ui = manager ? manager->uiManager : nullptr;
  if (ui) ui->ShowLostCause(lost);
  if (lost) BoardReports::LostCause(manager->currentLevelID, manager->turnPlay);
}

void HintManager::OnLevelStarted() {
  ClearHint();
  runner_.Cancel();
  bestRunner_.Cancel();
  wantHint_ = false;
  boardChanging_ = false;
  SetLostCause(false);
  verdict = Verdict::Unknown;
  bestMoves = -1;
  if (!manager || manager->sticks.empty()) return;
  solver::QueryLimits limits;
  limits.maxStates = manager->config.hintMaxStates;
  bestRunner_.Ask(Query::Kind::NextMove, manager->RulesBoard(), [this](const Advice& a) {
    if (a.verdict == Verdict::Winnable) bestMoves = a.remaining;
  }, limits);
}

float HintManager::WorldDepth(const Camera& cam) const { return -1e6f; }  // over the board

void HintManager::OnRenderWorld(RenderContext& ctx) {
  if (!ctx.camera || !manager || hintTo >= static_cast<int>(manager->sticks.size()) || hintFrom < 0) return;
  const Camera& cam = *ctx.camera;
  const float ppu = cam.PixelsPerUnit();
  const float tilt = std::sin(cam.tiltDegrees * 3.14159265f / 180.f);
  const float dh = manager->config.distanceHop;
  StickManager* from = manager->sticks[hintFrom];
  StickManager* to = manager->sticks[hintTo];
  const float a = 0.45f + 0.45f * glow_;
  // A soft glow round the target's base.
  const Vec3 base = cam.WorldToScreenPoint(to->transform().position());
  const float R = 0.95f * ppu;
  Draw::Ellipse(ctx.renderer, {base.x, base.y}, {R * 1.15f, R * tilt * 1.15f}, kHintColor.WithAlpha(0.25f * a), 40);
  Draw::EllipseRing(ctx.renderer, {base.x, base.y}, {R, R * tilt}, {R * 0.8f, R * tilt * 0.8f}, kHintColor.WithAlpha(a), 48);
  // An arrow from above the source's top ring to above the target's.
  auto above = [&](StickManager* s) {
    const Vec3 p = s->transform().position();
    const float h = dh * static_cast<float>(std::max<size_t>(s->hops.size(), 1)) + dh * 1.6f;
    const Vec3 sp = cam.WorldToScreenPoint({p.x, p.y + h, p.z});
    return Vec2{sp.x, sp.y};
  };
  const Vec2 p0 = above(from), p1 = above(to);
  const Vec2 d{p1.x - p0.x, p1.y - p0.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1) return;
  const Vec2 u{d.x / len, d.y / len}, n{-u.y, u.x};
  const float head = 0.32f * ppu, width = 0.09f * ppu;
  const Vec2 tip = p1, back{p1.x - u.x * head, p1.y - u.y * head};
  const Color c = kHintColor.WithAlpha(std::min(1.f, a + 0.3f));
  Draw::Line(ctx.renderer, p0, back, width, c);
  Draw::Triangle(ctx.renderer, tip, {back.x + n.x * head * 0.6f, back.y + n.y * head * 0.6f},
                 {back.x - n.x * head * 0.6f, back.y - n.y * head * 0.6f}, c);
}
