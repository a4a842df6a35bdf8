/*
 * Plays the level list through a whole TestWorld: which cells are locked, ticked or playable, what
 * a tap loads, how the list scrolls and reuses cells, and what gets reported. The usual path is a
 * profile with some levels passed, WaitForBoard, OpenList, then taps or presses followed by a
 * frame before the result is read. Later tests leave a running level in four ways and check the
 * start screen and the clock, then put a refused level 10 among the assets. With L levels passed,
 * entry L is the level to play next.
 */
#include "levellist_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "sdk/DeviceServices.hpp"
#include "support/TempDir.hpp"
#include "engine/ui/ui.hpp"

namespace {

struct CellRulesCase {
  int level;
};

class CellRules : public ::testing::TestWithParam<CellRulesCase> {};

// With L = 3, entries 0 to 2 are ticked, entry 3 is playable without a tick, and entries from 4 on
// are locked.
TEST_P(CellRules, LockTickAndPlayableFollowLevelsPassed) {
  const int L = GetParam().level;
  TestWorld w(SetupAt(L));
  w.WaitForBoard();
  OpenList(w);
  int seen = 0, playable = 0, ticked = 0;
  // Nothing is scrolled here, so the first 15 entries must have cells as soon as the list has
  // opened.
  for (int i = 0; i < 15; ++i) {
    ButtonLevelController* c = CellFor(w, i);
    ASSERT_NE(c, nullptr) << i;
    ++seen;
    EXPECT_EQ(c->levelID, i);
    EXPECT_EQ(c->textLevel->text, std::to_string(i + 1));
    EXPECT_EQ(c->goLock->activeSelf(), L < i) << i;
    EXPECT_EQ(c->goTick->activeSelf(), i < L) << i;
    EXPECT_EQ(c->button()->interactable, i <= L) << i;
    playable += c->button()->interactable;
    ticked += c->goTick->activeSelf();
  }
  // For L = 12 this gives 13 playable and 12 ticked cells among the 15 looked at.
  EXPECT_EQ(playable, std::min(L + 1, seen));
  EXPECT_EQ(ticked, std::min(L, seen));
}

INSTANTIATE_TEST_SUITE_P(Levels, CellRules, ::testing::Values(CellRulesCase{0}, CellRulesCase{3}, CellRulesCase{12}));

TEST(LevelList, FirstLevelOnlyForANewPlayer) {
  TestWorld w(SetupAt(0));
  w.WaitForBoard();
  OpenList(w);
  EXPECT_TRUE(CellFor(w, 0)->button()->interactable);
  EXPECT_FALSE(CellFor(w, 1)->button()->interactable);
  TapCell(w, 1);  // locked: no level loads, but the cell answers
  EXPECT_TRUE(w.IsActive("popupListLevel"));
  EXPECT_EQ(w.gm().currentLevelID, 1);
}

TEST(LevelList, APickOnAHardLevelLoadsTheNormalFile) {
  // Eight passed levels make entry 6 playable, so the tap further down really loads a level.
  TestWorld w(SetupAt(8));
  w.WaitForBoard();
  w.GotoLevel(7);
  w.WaitForBoard();
  // Held as a value of its own, because the loads below replace the current level.
  const Level normal = w.gm().currentLevel;
  // The flag has to be set before the load, which then takes the hard file instead of the normal
  // one.
  w.gm().isHardLevel = true;
  w.gm().LoadSelectLevel(6, false);  // the hard level of 7, as the win puts it on the board
  w.WaitForBoard();
  // If both files held the same board, the last check would pass whichever of them the tap loaded.
  ASSERT_NE(w.gm().currentLevel, normal) << "level 7 needs a hard file of its own for this test";
  OpenList(w);
  TapCell(w, 6);
  w.WaitForBoard();
  EXPECT_FALSE(w.gm().isHardLevel);
  EXPECT_EQ(w.gm().currentLevelID, 7);
  EXPECT_EQ(w.gm().currentLevel, normal);
}

TEST(LevelList, ALockedCellShakesAndSaysWhichLevelUnlocksIt) {
  TestWorld w(SetupAt(4));
  w.WaitForBoard();
  OpenList(w);
  // This refers to the cell's own transform, so the list must not scroll while it is in use: the
  // cell could be handed to another entry.
  Transform& tile = CellFor(w, 9)->button()->gameObject->transform;
  TapCell(w, 9);
  const auto texts = w.ui().FloatingTexts();
  // Entry 9 is level 10, so the level to finish first is 9.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Finish level 9 to unlock"), texts.end());
  float furthest = 0;
  // The scale moves back and forth during a shake, so one sample could catch it near 1. The
  // largest distance over ten samples is kept, the first taken before another frame runs.
  for (int i = 0; i < 10; ++i, w.Frame()) furthest = std::max(furthest, std::abs(tile.localScale.x - 1));
  EXPECT_GT(furthest, 0.02f) << "the tile did not shake";
  w.Advance(0.5);
  // The tile has to return to exactly its normal size, since the same cell may later show another
  // entry.
  EXPECT_FLOAT_EQ(tile.localScale.x, 1);
  EXPECT_EQ(w.gm().currentLevelID, 5);
}

TEST(LevelList, CellsShowLevelsPassedSinceTheyWereFilled) {
  TestWorld w(SetupAt(2));
  w.WaitForBoard();
  OpenList(w);
  EXPECT_FALSE(CellFor(w, 2)->goTick->activeSelf());
  w.ui().popupListLevel->SetActive(false);
  // Stands for a win on level 3 while the list is hidden. The cells were already filled, so
  // reopening must refresh them: entry 2 gains its tick and entry 3 opens up.
  Database::instance->database.level = 3;
  OpenList(w);
  EXPECT_TRUE(CellFor(w, 2)->goTick->activeSelf());
  EXPECT_TRUE(CellFor(w, 3)->button()->interactable);
}

struct ReplayCase {
  int cell;
  // Also decides whether the win moves the stored level on.
  bool rewardOffered;
};

class Replay : public ::testing::TestWithParam<ReplayCase> {};

// A ticked cell replays its level and its win pays nothing (also the last
// passed one, cell 2 at level 3); the current cell is a real win.
TEST_P(Replay, TappedCellLoadsItsLevel) {
  const ReplayCase c = GetParam();
  TestWorld w(SetupAt(3));
  w.WaitForBoard();
  OpenList(w);
  TapCell(w, c.cell);
  EXPECT_FALSE(w.IsActive("popupListLevel"));
  EXPECT_EQ(w.gm().currentLevelID, c.cell + 1);
  w.WaitForBoard();
  // Wins the level without moves, which needs the tapped level to be on the board already.
  w.gm().SkipLevel();
  w.Frame();
  ASSERT_TRUE(w.IsActive("uiLevelPassed"));
  EXPECT_EQ(w.IsActive("goLevelPassedReward"), c.rewardOffered);
  // The profile starts at 3. Winning entry 3, which is level 4, raises it to 4, while a replay of
  // entries 0 to 2 leaves it at 3.
  EXPECT_EQ(Database::instance->database.level, c.rewardOffered ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Cells, Replay, ::testing::Values(ReplayCase{0, false}, ReplayCase{1, false}, ReplayCase{2, false},
                                                         ReplayCase{3, true}));

TEST(LevelList, ScrollsThroughAllEntriesWithFewCells) {
  TestWorld w(SetupAt(0));
  w.WaitForBoard();
  OpenList(w);
  ScrollList& list = ScrollOf(w);
  EXPECT_EQ(list.itemCount, 10000);
  const float max = list.MaxOffset();
  ASSERT_GT(max, 0);
  // A set, because neighbouring scroll positions can show the same entry twice and it should count
  // once.
  std::set<int> shown;
  for (float y = 0; y <= max; y += 600) {
    list.SetScrollOffset(y);
    w.Frame();
    for (auto* c : ListOf(w).listButtonLevels)
      if (c->gameObject->activeSelf()) {
        // A reused cell still holds its former entry until it is filled again. Comparing the
        // list's index with the cell's own levelID after each step catches a cell that moved
        // without being refilled.
        EXPECT_EQ(list.IndexOf(c->gameObject), c->levelID);
        shown.insert(c->levelID);
      }
  }
  // The loop ends at the last multiple of 600 that is not above max, which may fall short of the
  // end, so the end is visited separately to bring entry 9999 into view.
  list.SetScrollOffset(max);
  w.Frame();
  ButtonLevelController* last = CellFor(w, 9999);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->textLevel->text, "10000");
  EXPECT_TRUE(last->goLock->activeSelf());
  // Ten thousand entries have to share at most 30 cells, and the popup must hold one controller
  // for each cell made.
  EXPECT_LE(list.CellsCreated(), 30);
  EXPECT_EQ(static_cast<int>(ListOf(w).listButtonLevels.size()), list.CellsCreated());
  EXPECT_GT(shown.size(), 9000u);
}

TEST(LevelList, DragAndWheelScroll) {
  // Since a tap on these cells would load a level, the unchanged level number below shows that the
  // drag was not taken for one.
  TestWorld w(SetupAt(30));  // every cell under the finger is playable
  w.WaitForBoard();
  OpenList(w);
  const int level = w.gm().currentLevelID;
  ScrollList& list = ScrollOf(w);
  Rect view = RectTransform::Of(list.gameObject)->GetCanvasRect();
  // The drag starts low in the view because it travels 600 units towards smaller y, which moves
  // the list on to later entries.
  const Vec2 start{view.x + view.w * 0.5f, view.y + view.h * 0.8f};
  Pointer(InputEvent::Kind::PointerDown, start);
  for (int i = 1; i <= 10; ++i) {
    Pointer(InputEvent::Kind::PointerMove, {start.x, start.y - i * 60.f});
    w.Frame();
  }
  Pointer(InputEvent::Kind::PointerUp, {start.x, start.y - 600});
  const float dragged = list.ScrollOffset();
  // The finger covers 10 steps of 60, so 600 units; the bound of 400 allows for some travel that
  // does not become scrolling.
  EXPECT_GT(dragged, 400);
  EXPECT_EQ(w.gm().currentLevelID, level);  // a drag over cells is not a tap
  EXPECT_TRUE(w.IsActive("popupListLevel"));
  w.Advance(1);
  // After the release the list may run on or stand still, but it must not slip back.
  EXPECT_GE(list.ScrollOffset(), dragged);  // coasts on

  InputEvent wheel;
  wheel.kind = InputEvent::Kind::Wheel;
  wheel.pos = Canvas::CanvasToScreen(start);
  // A negative wheel value moves towards later entries, so the offset has to grow.
  wheel.wheel = -3;
  const float before = list.ScrollOffset();
  Engine::HandleInput(wheel);
  w.Frame();
  EXPECT_GT(list.ScrollOffset(), before);
}

struct BackCase {
  int level;
  // The current level is entry `level`, and the list puts five entries above it: 40 gives 35 and 5
  // gives 0. Level 4 would need entry -1, so the list goes to its top.
  int topEntry;  // -1: the list goes to the top
};

class BackToCurrent : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackToCurrent, PutsTheCurrentLevelInView) {
  const BackCase c = GetParam();
  TestWorld w(SetupAt(c.level));
  w.WaitForBoard();
  OpenList(w);
  ScrollList& list = ScrollOf(w);
  // Leaves the opening place first, so a press that did nothing could not pass the check for
  // offset 0.
  list.SetScrollOffset(5000);
  w.Frame();
  ASSERT_TRUE(w.Press("OnClickBackToCurrentLevel"));
  w.Frame();
  // Speed left over from earlier scrolling would carry the list off its target in the next frames.
  EXPECT_EQ(list.velocity(), 0);
  if (c.topEntry < 0) {
    EXPECT_EQ(list.ScrollOffset(), 0);
    return;
  }
  const Rect view = RectTransform::Of(list.gameObject)->GetCanvasRect();
  ButtonLevelController* top = CellFor(w, c.topEntry);
  ASSERT_NE(top, nullptr);
  // Positions are floats, so the entry may sit up to one canvas unit off the upper edge of the
  // view.
  EXPECT_NEAR(RectTransform::Of(top->gameObject)->GetCanvasRect().y, view.y, 1.0);
  ButtonLevelController* current = CellFor(w, c.level);
  ASSERT_NE(current, nullptr);
  const Rect r = RectTransform::Of(current->gameObject)->GetCanvasRect();
  EXPECT_GE(r.y, view.y);
  EXPECT_LE(r.y + r.h, view.y + view.h);
}

INSTANTIATE_TEST_SUITE_P(Levels, BackToCurrent,
                         ::testing::Values(BackCase{2, -1}, BackCase{4, -1}, BackCase{5, 0}, BackCase{40, 35},
                                           BackCase{700, 695}));

// A list shorter than the lead of five entries has no target: it goes to the top.
TEST(LevelList, ShortListGoesBackToTheTop) {
  TestWorld w(SetupAt(40));
  w.WaitForBoard();
  GameObject* canvas = UI::CreateCanvas("shortCanvas", 50);
  GameObject* root = UI::CreateRect(canvas, "shortList", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  // The root stays inactive while the popup gets its list, count and cell prefab, so these are in
  // place when it is switched on.
  root->SetActive(false);
  GameObject* view = UI::CreateScrollList(root, "view", AnchorPreset::TopCenter, {0, 0}, {900, 150}, 100);
  auto* popup = root->AddComponent<PopupListLevel>();
  popup->_recyclableScrollRect = view->GetComponent<ScrollList>();
  // With 40 levels passed the target would be entry 35, while this list ends at entry 3.
  popup->levelCount = 4;
  popup->prefabCell = ListOf(w).prefabCell;
  root->SetActive(true);
  w.Frame();
  popup->_recyclableScrollRect->SetScrollOffset(200);
  // If the list were too short to scroll, the offset would be 0 from the start and the check after
  // the press would prove nothing.
  ASSERT_GT(popup->_recyclableScrollRect->ScrollOffset(), 0);
  popup->OnClickBackToCurrentLevel();
  EXPECT_EQ(popup->_recyclableScrollRect->ScrollOffset(), 0);
  EXPECT_EQ(popup->GetItemCount(), 4);
}

TEST(LevelList, HudButtonOpensTheListAndReports) {
  TestWorld w(SetupAt(6));
  w.WaitForBoard();
  // Drops what was sent while the game started, so both reports must come from this press.
  w.ClearEvents();
  ASSERT_TRUE(w.Press("ButtonListLevel"));
  w.Frame();
  EXPECT_TRUE(w.IsActive("popupListLevel"));
  // The same button asks about quitting on a special level; on a normal one it must go straight to
  // the list.
  EXPECT_FALSE(w.IsActive("popupSpecialLevelQuit"));
  bool viewed = false, clicked = false;
  for (auto& e : w.Events()) {
    viewed |= e["channel"] == "screen_view" && e["params"]["screen_name"] == "Popup List Level";
    clicked |= e["name"] == "click_button" && e["params"]["position"] == "ingame_listlevel";
  }
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(clicked);
}

TEST(LevelList, SettingsButtonOpensTheListAtItsOpeningPlace) {
  TestWorld w(SetupAt(6));
  w.WaitForBoard();
  ASSERT_TRUE(w.Press("ButtonSetting"));
  w.Advance(0.3);
  ASSERT_TRUE(w.Press("ButtonListLevelInSetting"));
  w.Frame();
  EXPECT_TRUE(w.IsActive("popupListLevel"));
  EXPECT_FALSE(w.IsActive("uiSetting"));
  // Compared with the popup's own field rather than a number, so the opening place can be changed
  // without touching this test.
  EXPECT_EQ(ScrollOf(w).ScrollOffset(), ListOf(w).openScrollOffset);
}

}  // namespace

namespace {
// Every way a screen puts a level on the board while a level is being played.
struct LoadWay {
  const char* name;
  bool fromSpecial;  // leaves a special level
  // An ASSERT that fails in here ends the load function alone, and the checks of the test still
  // run.
  std::function<void(TestWorld&)> load;
};

class LevelLoadedWhilePlaying : public ::testing::TestWithParam<LoadWay> {};

// Takes the duration of the last finish event of a normal or special level, or -1 if none was
// sent. rfind with position 0 tests for a prefix, so longer action names that begin with "finish"
// count too. The seconds travel as text.
int FinishDuration(TestWorld& w) {
  int seconds = -1;
  for (const auto& e : w.Events())
    if ((e["name"] == "level_status" || e["name"] == "level_special") && e["params"]["action_name"].get<std::string>().rfind("finish", 0) == 0)
      seconds = std::stoi(e["params"]["duration"].get<std::string>());
  return seconds;
}

// Searches the event's whole text, so the name is found whichever field carries it.
bool ScreenViewSent(TestWorld& w, const std::string& screen) {
  for (const auto& e : w.Events())
    if (e["channel"] == "screen_view" && e.dump().find(screen) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_P(LevelLoadedWhilePlaying, WaitsForItsTapAndCountsTheSecondsPlayed) {
  TestWorld w(SetupAt(10));
  w.WaitForBoard();
  if (GetParam().fromSpecial) {
    // Set before the load, so that number 5 brings up the special level and not normal level 5.
    w.gm().isSpecialLevel = true;
    w.GotoLevel(5);
    w.WaitForBoard();
  }
  w.ui().ButtonTapToStart();
  // Time spent on the level being left, which must not show up in the 16 seconds expected at the
  // end.
  w.Advance(2);
  ASSERT_EQ(w.gm().gameState, GameState::PLAYING);

  GetParam().load(w);
  w.Frame();
  // Quitting a special level brings back the settings or the list, and either would cover the
  // start screen checked below.
  for (GameObject* g : {w.ui().uiSetting, w.ui().popupListLevel}) g->SetActive(false);  // the player closes them
  w.WaitForBoard();
  EXPECT_EQ(w.gm().gameState, GameState::IDLE);
  EXPECT_TRUE(w.IsActive("uiStart"));
  EXPECT_TRUE(w.ui().uiTextTapToStart->activeInHierarchy()) << "TAP TO START";

  w.ClearEvents();
  // The level is still idle here. A clock that started at the load would report 19 seconds or more
  // instead of 16.
  w.Advance(3);  // looking at the board first
  // Looks for the first stick that holds something. The loop has no other end, so the board needs
  // at least one such stick.
  int stick = 0;
  while (w.gm().sticks[stick]->hops.empty()) ++stick;
  w.TapStick(stick);
  w.Frame();
  EXPECT_EQ(w.gm().gameState, GameState::PLAYING);
  EXPECT_TRUE(ScreenViewSent(w, "Playing Screen"));
  w.Advance(16);
  w.gm().SkipLevel();
  EXPECT_EQ(FinishDuration(w), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelLoadedWhilePlaying,
    ::testing::Values(LoadWay{"ListCell", false,
                              [](TestWorld& w) {
                                OpenList(w);
                                TapCell(w, 1);
                              }},
                      LoadWay{"GoToField", false,
                              [](TestWorld& w) {
                                // The test switches the field on itself before typing a level
                                // number into it.
                                w.ui().inputLevel->gameObject->SetActive(true);
                                OpenList(w);
                                w.ui().inputLevel->SetText("2");
                                ASSERT_TRUE(w.Press("GoToLevel"));
                              }},
                      LoadWay{"QuitSpecialFromSettings", true,
                              [](TestWorld& w) {
                                // On a special level this opens the question about quitting, which
                                // holds the button pressed next.
                                ASSERT_TRUE(w.Press("ButtonSetting"));
                                ASSERT_TRUE(w.Press("OnClickQuitSpecialLevel"));
                              }},
                      LoadWay{"QuitSpecialFromList", true,
                              [](TestWorld& w) {
                                // Makes the quit lead to the list; true would lead to the
                                // settings.
                                w.ui().isQuitToSetting = false;
                                w.ui().popupSpecialLevelQuit->SetActive(true);
                                w.Frame();
                                ASSERT_TRUE(w.Press("OnClickQuitSpecialLevel"));
                              }}),
    [](const ::testing::TestParamInfo<LoadWay>& info) { return std::string(info.param.name); });

namespace {
// The shipped assets, linked into a folder of the test's own, with normal
// level 10 replaced by a board that can never be won.
class BrokenLevelTen {
 public:
  // Swapping one file behind a linked folder would change the shipped folder. Level2Step and its
  // Level folder are therefore made as real folders, and what lies beside or inside them is linked
  // piece by piece.
  BrokenLevelTen() {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
    for (const auto& e : fs::directory_iterator(shipped))
      if (e.path().filename() != "Level2Step") fs::create_symlink(e.path(), dir_.path() / e.path().filename());
    fs::create_directories(dir_.path() / "Level2Step" / "Level");
    fs::create_symlink(shipped / "Level2Step" / "LevelHard", dir_.path() / "Level2Step" / "LevelHard");
    // Level 10 gets no link, because writing through one would end in the shipped file.
    for (const auto& e : fs::directory_iterator(shipped / "Level2Step" / "Level"))
      if (e.path().filename() != "Lv_10.json") fs::create_symlink(e.path(), dir_.path() / "Level2Step" / "Level" / e.path().filename());
    // Sticks here hold three, but there are four pieces of colour 1 and two of colour 2, so
    // neither colour fills whole sticks.
    dir_.Write("Level2Step/Level/Lv_10.json", R"({"no":10,"typeLevel":0,"data":[{"stick":[1,1,2]},{"stick":[2,1,1]},{"stick":[]}]})");
  }
  std::string root() const { return dir_.str(); }

 private:
  test_support::TempDir dir_{"tintloop-assets"};
};

bool ToastSays(const std::string& part) {
  for (const auto& t : DeviceServices::ActiveToasts())
    if (t.text.find(part) != std::string::npos) return true;
  return false;
}
}  // namespace

// A player who meets a level file the game refuses is told so; the board
// that stands in is named in the log beside the refused file.
TEST(RefusedLevelFile, IsSaidOnScreenWhereThePlayerMeetsIt) {
  BrokenLevelTen assets;
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "the game starts on it" : "picked from the list");
    // Nine passed levels make the game start on level 10. With three it starts on level 4, and 10
    // is typed into the field.
    TestWorld::Setup s = SetupAt(atStart ? 9 : 3);
    // Holds the start back until the other asset folder and the log sink are in place; otherwise
    // the refusal at the start would be missed.
    s.startGame = false;
    TestWorld w(s);
    Resources::SetRoot(assets.root());
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes at the end of the pass.
    int sink = Debug::AddSink([&warnings](const std::string& level, const std::string& line) {
      if (level == "WARNING") warnings.push_back(line);
    });
    w.StartGame();
    w.WaitForBoard();
    if (!atStart) {
      w.ui().inputLevel->gameObject->SetActive(true);
      OpenList(w);
      w.ui().inputLevel->SetText("10");
      ASSERT_TRUE(w.Press("GoToLevel"));
      w.Frame();
    }
    Debug::RemoveSink(sink);
    EXPECT_EQ(w.ui().textLevel->text, "LEVEL 10");
    EXPECT_TRUE(ToastSays("Level 10 could not be loaded"));
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& l) {
      // One line must name both files: the refused level 10 and level 9, whose board stands in for
      // it.
      return l.find("Level2Step/Level/Lv_10") != std::string::npos && l.find("Level2Step/Level/Lv_9") != std::string::npos;
    }));
    // The root is shared by the whole process, so it is put back before another test reads assets.
    Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
  }
}
