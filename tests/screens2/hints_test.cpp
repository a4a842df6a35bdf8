// Hints and the lost-cause banner, through the real game scene.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/Boot.hpp"

#include "board/HintManager.hpp"
#include "board/HopManager.hpp"
#include "board/StickManager.hpp"
#include "engine/background.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input_actions.hpp"
#include "engine/dispatcher.hpp"
#include "levelgen/random.hpp"
#include "engine/resources.hpp"
#include "levels/LevelDecoder.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "platform/test_util.hpp"
#include "screens2_fixture.hpp"
#include "solver/oracle.hpp"
#include "solver/solver.hpp"
#include "engine/ui/scroll_list.hpp"
#include "ui/ButtonLevelController.hpp"
#include "ui/PopupListLevel.hpp"

namespace {

// Level colour numbers (TypeHop + 1).
constexpr int R = 11, B = 2, G = 7, Y = 12, K = 1;

void PutBoard(GameManager& gm, const std::vector<std::vector<int>>& sticks, int capacity, bool hidden = false) {
  Level level(static_cast<int>(sticks.size()), capacity);
  level.typeLevel = hidden ? Level::kHiddenType : 0;
  for (size_t i = 0; i < sticks.size(); ++i)
    for (size_t j = 0; j < sticks[i].size(); ++j) level.data[i].stick[j] = sticks[i][j];
  gm.currentLevel = level;
  gm.rowSticks.clear();
  gm.StopAllCoroutines();
  gm.InitLevel();
}

class HintsTest : public Screens2Test {
 protected:
  HintManager& hints() { return *HintManager::instance; }

  // Frames until the searches asked about the board have answered.
  void Settle() {
    for (int i = 0; i < 400 && (Background::Pending() > 0 || Dispatcher::Pending() > 0 || hints().HintPending()); ++i) {
      Background::AwaitIdle(100);
      world->Frame();
    }
    world->Frame();
  }

  void Play() {
    if (world->IsActive("uiStart")) ui().ButtonTapToStart();
    for (int i = 0; i < 500 && gm().isIntro; ++i) world->Frame();  // the rings have come down
    world->Advance(0.5);
  }

  // Presses the bulb and checks the hint shown against the breadth-first
  // oracle: a legal move after which the board is one move nearer its end.
  // The board past that move; nothing when there is no such hint.
  std::optional<RuleBoard> HintOnAShortestSolution(const std::string& name) {
    const RuleBoard before = gm().RulesBoard();
    const auto shortest = oracle::Shortest(before);
    if (!shortest || *shortest <= 0 || !world->Press("ButtonItemHint")) {
      ADD_FAILURE() << name << ": a board the oracle solves and a bulb to press";
      return std::nullopt;
    }
    Settle();
    world->Advance(0.3);
    const int from = hints().hintFrom, to = hints().hintTo;
    if (!hints().HintShown() || !Rules::CanMove(before, from, to)) {
      ADD_FAILURE() << name << ": a legal move shown, got " << from << " > " << to;
      return std::nullopt;
    }
    RuleBoard after = before;
    Rules::ApplyMove(after, from, to);
    EXPECT_EQ(oracle::Shortest(after), *shortest - 1) << name << ": the move lies on a shortest solution";
    return after;
  }

  // A move through taps, waited out.
  void Move(int from, int to) {
    world->TapStick(from);
    world->Frame();
    world->TapStick(to);
    world->Advance(1);
    Settle();
  }
};

TEST_F(HintsTest, AHintShowsAMoveOfAShortestSolutionAndCostsOne) {
  Start(ProfileAt(6));
  struct Case {
    const char* name;
    std::vector<std::vector<int>> sticks;
    int capacity;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"tutorial", {{R, R, B}, {B, B}, {R}}, 3, false},
      {"three colours", {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}}, 4, false},
      {"hidden rings", {{B, G, R}, {B, R, B}, {G, R, G}, {}, {}}, 3, true},
      {"four colours, one spare", {{R, B, G, Y}, {Y, R, B, G}, {G, Y, R, B}, {B, G, Y, R}, {}}, 4, false},
  };
  for (const Case& c : cases) {
    PutBoard(gm(), c.sticks, c.capacity, c.hidden);
    Play();
    Settle();
    profile().itemHint = 2;
    world->ClearEvents();
    const auto after = HintOnAShortestSolution(c.name);
    ASSERT_TRUE(after) << c.name;
    const int from = hints().hintFrom, to = hints().hintTo;
    EXPECT_EQ(profile().itemHint, 1) << c.name;
    EXPECT_EQ(ui().textBtnHint->text, "1") << c.name;
    // The hinted ring stands a little above its place, lower than a lifted one.
    HopManager* top = gm().sticks[from]->hops.back();
    const float rest = gm().config.distanceHop * static_cast<float>(gm().sticks[from]->hops.size() - 1);
    EXPECT_GT(top->transform().position().y, rest + 0.1f) << c.name;
    EXPECT_LT(top->transform().position().y, gm().heightMoveFirst) << c.name;
    // Reported in the game's words: the hint itself and a booster used.
    const auto used = EventsNamed("hint_use");
    ASSERT_EQ(used.size(), 1u) << c.name;
    EXPECT_EQ(used[0]["params"]["level"], std::to_string(gm().currentLevelID));
    EXPECT_EQ(used[0]["params"]["move"], "0");
    EXPECT_EQ(used[0]["params"]["remaining"], "1");
    const auto booster = EventsNamed("booster");
    ASSERT_EQ(booster.size(), 1u) << c.name;
    EXPECT_EQ(booster[0]["params"]["booster_type"], "hint");
    EXPECT_EQ(booster[0]["params"]["action_name"], "out");
    // Following it: the hint goes with the move.
    Move(from, to);
    EXPECT_FALSE(hints().HintShown()) << c.name;
    EXPECT_EQ(gm().RulesBoard(), *after) << c.name;
  }
}

// Shipped boards as the player meets them: a normal level, one that hides
// its colours, a hard twin and a special level, with and without a stick
// added by the booster. The oracle sees the covered colours, as the game's
// own rules do.
TEST_F(HintsTest, AHintOnTheBoardAsItIsIsAMoveOfAShortestSolution) {
  enum class Kind { Normal, Hard, Special };
  struct Case {
    const char* name;
    Kind kind;
    int level;  // the level's number (the special level's own number)
    bool addStick;
  };
  const std::vector<Case> cases = {
      {"normal level 3", Kind::Normal, 3, false},
      {"normal level 3, an added stick", Kind::Normal, 3, true},
      {"hidden colours, level 15", Kind::Normal, 15, false},
      {"hard twin of level 5", Kind::Hard, 5, false},
      {"hard twin of level 5, an added stick", Kind::Hard, 5, true},
      {"special level 1", Kind::Special, 1, false},
      {"special level 1, an added stick", Kind::Special, 1, true},
  };
  Start(ProfileAt(20));
  for (const Case& c : cases) {
    if (c.kind == Kind::Special) {
      profile().levelSpecial = c.level;
      world->GotoLevel(5);
      world->WaitForBoard();
      ui().ShowPopupSpecialLevelPlay();
      world->Advance(0.3);
      ASSERT_TRUE(world->Press("OnClickPlaySpecialLevel")) << c.name;
    } else {
      world->GotoLevel(c.level);
    }
    world->WaitForBoard();
    Play();
    if (c.kind == Kind::Hard) {
      gm().SkipLevel();  // a normal level from 5 on goes on to its hard twin
      world->Advance(4);
      world->WaitForBoard();
      world->Advance(0.5);
    }
    ASSERT_EQ(gm().isHardLevel, c.kind == Kind::Hard) << c.name;
    ASSERT_EQ(gm().isSpecialLevel, c.kind == Kind::Special) << c.name;
    Settle();
    const size_t sticks = gm().sticks.size();
    if (c.addStick) {
      profile().itemAddStick = 1;
      ASSERT_TRUE(world->Press("ButtonItemAddStick")) << c.name;
      world->Advance(0.5);
      Settle();
      ASSERT_EQ(gm().sticks.size(), sticks + 1) << c.name;
    }
    profile().itemHint = 3;
    EXPECT_TRUE(HintOnAShortestSolution(c.name)) << c.name;
    EXPECT_EQ(profile().itemHint, 2) << c.name;
  }
}

TEST_F(HintsTest, ATapElsewhereEndsTheHintAndALiftedRingIsDroppedFirst) {
  Start(ProfileAt(6));
  PutBoard(gm(), {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}}, 4);
  Play();
  Settle();
  // A lifted ring goes back before the hint is asked.
  world->TapStick(2);
  world->Frame();
  ASSERT_EQ(gm().cacheIndexTap1, 2);
  world->PressKey("H");
  EXPECT_EQ(gm().cacheIndexTap1, -1);
  Settle();
  ASSERT_TRUE(hints().HintShown());
  const int from = hints().hintFrom;
  HopManager* top = gm().sticks[from]->hops.back();
  int other = 0;
  while (other == from || other == hints().hintTo) ++other;
  world->TapStick(other);
  world->Advance(0.5);
  EXPECT_FALSE(hints().HintShown());
  const float rest = gm().config.distanceHop * static_cast<float>(gm().sticks[from]->hops.size() - 1);
  EXPECT_NEAR(top->transform().position().y, rest, 1e-3f);
  EXPECT_FLOAT_EQ(top->transform().localScale.x, 1.f);
  EXPECT_EQ(profile().itemHint, 2) << "one hint used";
  // The gamepad's Back asks too.
  InputEvent pad;
  pad.kind = InputEvent::Kind::PadButton;
  pad.key = PadButtons::Back;
  Engine::HandleInput(pad);
  Settle();
  EXPECT_TRUE(hints().HintShown());
  EXPECT_EQ(profile().itemHint, 1);
}

// The pixels the game's own drawing gives the covered rings alone, on a
// cleared picture of the screen's size.
template <typename Looks>
std::vector<uint32_t> DrawCovered(const Looks& covered) {
  const Vec2 screen = Engine::ScreenSize();
  std::string error;
  auto window = OffscreenWindow::Create(static_cast<int>(screen.x), static_cast<int>(screen.y), {}, 1, &error);
  EXPECT_TRUE(window) << error;
  if (!window || !Camera::main) return {};
  Renderer& r = window->GetRenderer();
  r.Clear(Color{1, 1, 1, 1});
  RenderContext ctx{r, Camera::main, screen};
  for (const auto& l : covered) l.hop->OnRenderWorld(ctx);
  TempDir dir;
  const std::string path = dir.File("covered.png");
  EXPECT_TRUE(r.SavePng(path));
  Image img(path);
  std::vector<uint32_t> px;
  if (!img.Ok()) return px;
  int inked = 0;
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      const Rgb c = img.At(x, y);
      px.push_back(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
      inked += px.back() != 0xFFFFFFu ? 1 : 0;
    }
  EXPECT_GT(inked, 100) << "the covered rings are on the picture";
  return px;
}

TEST_F(HintsTest, AHintOnAHiddenLevelChangesNothingDrawnForHiddenRings) {
  Start(ProfileAt(6));
  PutBoard(gm(), {{B, G, R}, {B, R, B}, {G, R, G}, {}, {}}, 3, true);
  Play();
  Settle();
  struct Look {
    HopManager* hop;
    Hop look;
    bool hidden;
  };
  std::vector<Look> covered;
  for (auto* s : gm().sticks)
    for (auto* h : s->hops)
      if (h->isHidden) covered.push_back({h, h->hop, true});
  ASSERT_FALSE(covered.empty());
  const std::vector<uint32_t> drawnBefore = DrawCovered(covered);
  ASSERT_FALSE(drawnBefore.empty());
  ASSERT_TRUE(world->Press("ButtonItemHint"));
  Settle();
  ASSERT_TRUE(hints().HintShown());
  world->Advance(1);
  // The covered rings draw the very same pixels while the hint pulses (its
  // glow and arrow are drawn over the board, not by the rings).
  EXPECT_TRUE(DrawCovered(covered) == drawnBefore) << "a covered ring is drawn differently under a hint";
  for (const Look& l : covered) {
    EXPECT_TRUE(l.hop->isHidden);
    const Material& now = l.hop->hop.colorHop;
    const Material& was = l.look.colorHop;
    EXPECT_TRUE(now.hiddenLook) << "a covered ring keeps its hidden look";
    EXPECT_EQ(now.color, was.color);
    EXPECT_EQ(now.emissionColor, was.emissionColor);
    EXPECT_EQ(now.fill, was.fill);
  }
}

// A hint asked while an undo is still flying its rings back is about the
// board the undo ends on: nothing is shown, or charged, for the board on
// the way there.
TEST_F(HintsTest, AHintAskedDuringAnUndoComesOnceTheUndoHasLanded) {
  Start(ProfileAt(6));
  struct Case {
    const char* name;
    std::vector<std::vector<int>> sticks;
    int rings;  // flown back by the undo
  };
  const std::vector<Case> cases = {
      {"one ring", {{B, R, G}, {}, {B, B}, {R, R}, {G, G}}, 1},
      {"two rings", {{B, R, R}, {}, {B, B}, {R}}, 2},
  };
  for (const Case& c : cases) {
    PutBoard(gm(), c.sticks, 3);
    Play();
    Settle();
    const RuleBoard start = gm().RulesBoard();
    Move(0, 1);
    ASSERT_EQ(gm().sticks[1]->hops.size(), static_cast<size_t>(c.rings)) << c.name;
    profile().itemRollBack = 1;
    profile().itemHint = 3;
    ASSERT_TRUE(world->Press("ButtonItemRollBack")) << c.name;
    world->Frame();
    ASSERT_TRUE(world->Press("ButtonItemHint")) << c.name;
    world->Frame();
    world->Frame();
    EXPECT_FALSE(hints().HintShown()) << c.name << ": not while the rings fly back";
    EXPECT_TRUE(hints().HintPending()) << c.name;
    EXPECT_EQ(profile().itemHint, 3) << c.name;
    world->Advance(0.5);
    Settle();
    ASSERT_EQ(gm().RulesBoard(), start) << c.name;
    EXPECT_TRUE(HintOnAShortestSolution(c.name)) << c.name;
    EXPECT_EQ(profile().itemHint, 2) << c.name;
  }
}

// Headless steps run far faster than the wall clock. A worker busy with
// another search (about 120 ms of it, queued just before the ask) must not
// make an answer miss its step: what one step asks, the next has answered,
// even with no HTTP wait at all.
TEST_F(HintsTest, AnswersComeTheStepAfterTheAskHoweverBusyTheWorker) {
  Start(ProfileAt(6));
  auto slices = std::make_shared<std::atomic<int>>(0);
  auto busyWorker = [slices] {
    *slices = 0;
    Background::Start(
        [slices](double) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return ++*slices >= 6;
        },
        nullptr);
  };
  struct Case {
    const char* name;
    std::function<void()> ask;
    std::function<bool()> answered;
  };
  const std::vector<Case> cases = {
      {"hint by the bulb",
       [&] {
         busyWorker();
         ASSERT_TRUE(world->Press("ButtonItemHint"));
       },
       [&] { return hints().HintShown(); }},
      {"lost-cause check after a move",
       [&] {
         world->TapStick(0);
         world->Frame();
         busyWorker();
         world->TapStick(3);  // one ring onto the empty stick
       },
       [&] { return hints().verdict == solver::Verdict::Winnable; }},
  };
  for (const Case& c : cases) {
    PutBoard(gm(), {{R, B, G, R}, {B, G, R, B}, {G, R, B, G}, {}, {}}, 4);
    Play();
    Settle();
    profile().itemHint = 3;
    c.ask();
    Boot::Step(0.02, true, 0);
    Boot::Step(0.02, true, 0);
    EXPECT_EQ(*slices, 6) << c.name << ": the busy worker's own job ran to its end first";
    EXPECT_TRUE(c.answered()) << c.name;
    EXPECT_FALSE(hints().HintPending()) << c.name;
    EXPECT_FALSE(hints().VerdictPending()) << c.name;
  }
}

// Three colours with a spare stick that has room: moves remain, and
// breadth-first search finds no way to finish.
const std::vector<std::vector<int>> kLost = {{6, 10}, {2, 10, 10}, {2, 6, 2}, {6}};

TEST_F(HintsTest, ALostPositionGetsTheBannerAndItsEvent) {
  Start(ProfileAt(6));
  PutBoard(gm(), kLost, 3);
  Play();
  Settle();
  EXPECT_FALSE(world->IsActive("uiLostCause")) << "only after a move";
  world->ClearEvents();
  Move(1, 0);  // one ring of the top pair fits on the first stick
  ASSERT_EQ(oracle::Shortest(gm().RulesBoard()), -1);
  ASSERT_TRUE(Rules::HasAnyMove(gm().RulesBoard()));
  EXPECT_TRUE(world->IsActive("uiLostCause"));
  EXPECT_FALSE(world->IsActive("popupNoMoreMoves"));
  const auto lost = EventsNamed("lost_cause");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]["params"]["move"], "1");
  EXPECT_EQ(lost[0]["params"]["level"], std::to_string(gm().currentLevelID));
  // The banner blocks nothing: the board still takes taps.
  world->TapStick(2);
  world->Frame();
  EXPECT_EQ(gm().cacheIndexTap1, 2);
  world->TapStick(2);
  world->Frame();
  // Undo from the banner: the level's own start was lost too, so it says so again.
  profile().itemRollBack = 1;
  ASSERT_TRUE(world->Press("ButtonLostCauseUndo"));
  world->Advance(1);
  Settle();
  EXPECT_EQ(profile().itemRollBack, 0);
  EXPECT_EQ(gm().turnPlay, 1);
  EXPECT_TRUE(world->IsActive("uiLostCause"));
  EXPECT_EQ(EventsNamed("lost_cause").size(), 2u);
  // Retry from the banner: the level starts again and the banner goes.
  ASSERT_TRUE(world->Press("ButtonLostCauseRetry"));
  world->Advance(1.5);
  EXPECT_FALSE(world->IsActive("uiLostCause"));
  EXPECT_FALSE(hints().isLostCause);
  EXPECT_TRUE(world->IsActive("uiStart"));
}

TEST_F(HintsTest, AHintOnALostPositionIsTheBannerAndCostsNothing) {
  Start(ProfileAt(6));
  PutBoard(gm(), kLost, 3);
  Play();
  Settle();
  profile().itemHint = 3;
  ASSERT_TRUE(world->Press("ButtonItemHint"));
  Settle();
  EXPECT_FALSE(hints().HintShown());
  EXPECT_TRUE(world->IsActive("uiLostCause"));
  EXPECT_EQ(profile().itemHint, 3);
}

// A stick added by the booster turns a lost board into one that can be won:
// the banner goes and the hint's shortest way uses the new stick.
TEST_F(HintsTest, AnAddedStickCountsForTheBannerAndTheHint) {
  Start(ProfileAt(6));
  PutBoard(gm(), kLost, 3);
  Play();
  Settle();
  Move(1, 0);
  ASSERT_TRUE(world->IsActive("uiLostCause"));
  profile().itemAddStick = 1;
  ASSERT_TRUE(world->Press("ButtonLostCauseAddStick"));
  world->Advance(0.5);
  Settle();
  ASSERT_EQ(gm().sticks.size(), kLost.size() + 1);
  EXPECT_EQ(hints().verdict, solver::Verdict::Winnable);
  EXPECT_FALSE(hints().isLostCause);
  EXPECT_FALSE(world->IsActive("uiLostCause"));
  profile().itemHint = 3;
  EXPECT_TRUE(HintOnAShortestSolution("an added stick"));
  EXPECT_EQ(profile().itemHint, 2);
}

// Positions reached by random play from shipped levels that the solver proves
// winnable (its solution replays): the banner never comes.
TEST_F(HintsTest, NoBannerOnAThousandWinnablePositions) {
  Start(ProfileAt(6));
  Play();
  levelgen::Rng rng(30);
  int checked = 0, decided = 0;
  for (int level = 2; checked < 1000; level = level % 60 + 2) {
    auto text = Resources::LoadText("Level2Step/Level/Lv_" + std::to_string(level));
    ASSERT_TRUE(text);
    std::vector<int> rows;
    const auto decoded = LevelDecoder::DecodeCurrent(*text, rows);
    ASSERT_TRUE(decoded);
    std::vector<std::vector<int>> sticks;
    RuleBoard b = *Rules::FromLevel(*decoded);
    for (int step = 0, steps = rng.Below(12); step < steps; ++step) {
      const auto legal = Rules::LegalMoves(b);
      if (legal.empty()) break;
      const auto m = legal[rng.Below(static_cast<int>(legal.size()))];
      Rules::ApplyMove(b, m.first, m.second);
    }
    if (!Rules::HasAnyMove(b) || Rules::IsComplete(b) || !solver::Solver::IsSolvable(b).solvable) continue;
    for (const RuleStack& s : b.sticks) {
      sticks.emplace_back();
      for (const RuleHop& h : s) sticks.back().push_back(h.color + 1);
    }
    PutBoard(gm(), sticks, b.capacity);
    gm().gameState = GameState::PLAYING;
    gm().BoardChanged();  // what a move calls once its rings are on their sticks
    Settle();
    ASSERT_FALSE(hints().isLostCause) << "level " << level << ", position " << checked;
    ASSERT_FALSE(world->IsActive("uiLostCause"));
    decided += hints().verdict == solver::Verdict::Winnable ? 1 : 0;
    ++checked;
  }
  EXPECT_EQ(decided, checked) << "every check answered within its budget";
}

TEST_F(HintsTest, TheLevelPassedScreenShowsMovesAndTheBest) {
  EXPECT_EQ(UIManager::MovesLine(12, 9), "12 moves \u00B7 best 9");
  EXPECT_EQ(UIManager::MovesLine(1, 1), "1 move \u00B7 best 1");
  EXPECT_EQ(UIManager::MovesLine(7, -1), "7 moves");
  Start(ProfileAt(1));
  PutBoard(gm(), {{R, R, B}, {B, B}, {R}}, 3);
  Play();
  Settle();
  EXPECT_EQ(hints().bestMoves, 2);
  Move(0, 1);
  Move(2, 0);
  world->Advance(3);
  ASSERT_TRUE(world->IsActive("uiLevelPassed"));
  EXPECT_EQ(ui().textLevelPassedMoves->text, "2 moves \u00B7 best 2");
}

TEST_F(HintsTest, TheLevelListTicksLevelsSolvedInTheBestCount) {
  Start(ProfileAt(1));  // a save from before the ticks
  ASSERT_TRUE(profile().levelBest.empty());
  // Best 2 (0>1, 2>0); the spare stick allows a longer way.
  const std::vector<std::vector<int>> board = {{R, R, B}, {B, B}, {R}, {}};
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> moves;
    bool ticked;
  };
  const std::vector<Case> cases = {
      {"in the best count", {{0, 1}, {2, 0}}, true},
      {"one move more", {{2, 3}, {0, 1}, {3, 0}}, false},
  };
  for (const Case& c : cases) {
    const int shown = profile().LevelsPassed() + 1;
    ASSERT_EQ(gm().currentLevelID, shown) << c.name;
    PutBoard(gm(), board, 3);
    Play();
    Settle();
    ASSERT_EQ(hints().bestMoves, 2) << c.name;
    for (auto [from, to] : c.moves) Move(from, to);
    world->Advance(3);
    ASSERT_TRUE(world->IsActive("uiLevelPassed")) << c.name;
    EXPECT_EQ(profile().IsBestSolved(shown), c.ticked) << c.name;
    ui().popupListLevel->SetActive(true);
    world->Frame();
    world->Advance(0.3);
    auto* list = ui().popupListLevel->GetComponent<PopupListLevel>();
    GameObject* cell = list->_recyclableScrollRect->CellFor(shown - 1);
    ASSERT_NE(cell, nullptr) << c.name;
    auto* controller = cell->GetComponent<ButtonLevelController>();
    EXPECT_EQ(controller->goBestTick->activeSelf(), c.ticked) << c.name;
    EXPECT_TRUE(controller->goTick->activeSelf()) << c.name;  // passed either way
    ui().popupListLevel->SetActive(false);
    world->Frame();
    ASSERT_TRUE(world->Press("ButtonNextLevel")) << c.name;
    world->Advance(4);
  }
  EXPECT_EQ(profile().levelBest, (std::vector<int>{2}));
}

}  // namespace
