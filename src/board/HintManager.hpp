#pragma once
#include "engine/object.hpp"
#include "rules/rules.hpp"
#include "solver/search_runner.hpp"

class GameManager;
class HopManager;

// The solver at the player's side: the next move of a shortest solution on
// request, and after every move whether the board can still be won. Both are
// searched off the frame; any change of the board cancels what was asked
// about the old one. Sits beside the GameManager.
class HintManager : public Component {
 public:
  static inline HintManager* instance = nullptr;

  GameManager* manager = nullptr;
  int hintFrom = -1;  // the hint on show: a move from stick hintFrom onto hintTo
  int hintTo = -1;
  bool isLostCause = false;  // the board as it is cannot be won with its sticks
  // The lost-cause check's answer for the board as it is (Unknown while it
  // searches, or when it gave up).
  solver::Verdict verdict = solver::Verdict::Unknown;
  int bestMoves = -1;        // shortest solution of the level as it started; -1 not known (yet)

  void Awake() override;
  void OnDestroy() override;

  // Asks for a hint; its answer comes from the background. False when none
  // can be asked now (no board in play, or the board is already won).
  bool RequestHint();
  bool HintPending() const { return wantHint_ || runner_.Asking(solver::Query::Kind::NextMove); }
  // The lost-cause check of the board as it is has not answered yet.
  bool VerdictPending() const { return runner_.Asking(solver::Query::Kind::CanWin); }
  bool HintShown() const { return hintTo >= 0; }
  // A move, an undo, a shuffle or an added stick has changed the board.
  void OnBoardChanged();
  // An undo has begun flying rings back: until it has landed (OnBoardChanged)
  // the board is not at rest, and a hint asked meanwhile waits for it.
  void OnBoardChanging();
  // A new board: forgets everything and measures the level's best.
  void OnLevelStarted();
  // A tap on stick `index`: anywhere but the hinted source ends the hint.
  void OnStickTapped(int index);
  void ClearHint();

  bool RendersWorld() const override { return HintShown(); }
  void OnRenderWorld(RenderContext& ctx) override;
  float WorldDepth(const Camera& cam) const override;

 private:
  bool CanAsk() const;
  void AskHint(const RuleBoard& board);
  void AskLostCause(const RuleBoard& board);
  void OnHintAnswer(const solver::Advice& advice);
  void ShowHint(int from, int to);
  void SetLostCause(bool lost);
  void DropHintedRing();

  solver::SearchRunner runner_;      // about the board as it is
  solver::SearchRunner bestRunner_;  // the level's start, kept across moves
  bool wantHint_ = false;            // asked while a move was still landing
  bool boardChanging_ = false;       // an undo's rings are in the air
  HopManager* hintedHop_ = nullptr;
  float hintedRestY_ = 0;
  float glow_ = 0;  // 0..1, pulsing while a hint is shown
};
