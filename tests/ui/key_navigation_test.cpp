#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/ConsoleHooks.hpp"
#include "board/GameManager.hpp"
#include "board/StickManager.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/input_actions.hpp"
#include "engine/record.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_focus.hpp"
#include "profile/Database.hpp"
#include "support/TestWorld.hpp"
#include "ui/KeyNavigation.hpp"
#include "ui/StickCursor.hpp"
#include "ui/UIManager.hpp"

namespace {
void Key(const std::string& name) {
  const std::string key = InputActions::CanonicalKey(name);
  ASSERT_FALSE(key.empty()) << name;
  Engine::HandleInput(InputActions::KeyEvent(key));
}
void Pad(const std::string& name) { Engine::HandleInput(InputActions::PadEvent(InputActions::CanonicalPadButton(name))); }

StickCursor& Cursor() { return *StickCursor::instance; }
Vec2 ScreenOf(StickManager* s) { return s->TapPoint(*Camera::main); }
bool Within(const GameObject* g, const GameObject* root) {
  for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
    if (t->gameObject == root) return true;
  return false;
}

// A player past the tutorial levels: the booster and replay buttons show.
TestWorld::Setup Veteran() {
  TestWorld::Setup s;
  GameData d;
  d.level = 6;
  d.itemRollBack = 3;
  s.profileJson = Records::ToJson(d).dump();
  return s;
}

class KeyNavigationTest : public ::testing::Test {
 protected:
  TestWorld world;
  void Start() {
    world.WaitForBoard();
    world.ui().ButtonTapToStart();
    world.Frame();
  }
};

// Every board shape the shipped levels use: the cursor's order is the
// on-screen order, Left/Right visit every stick once, Up/Down go to the
// nearest stick of the next row.
TEST_F(KeyNavigationTest, CursorFollowsTheScreenOnEveryShippedLayout) {
  struct Shape {
    bool special;
    int index;  // what LoadSelectLevel takes
  };
  std::map<std::pair<size_t, std::string>, Shape> shapes;
  auto scan = [&](const std::string& folder, int count, bool special) {
    for (int n = 1; n <= count; ++n) {
      std::ifstream f(std::string(TINTLOOP_SOURCE_DIR) + "/assets/" + folder + "/Lv_" + std::to_string(n) + ".json");
      auto j = nlohmann::json::parse(f, nullptr, false);
      if (j.is_discarded()) continue;
      const auto key = std::make_pair(j["data"].size(), std::string(special ? "special " : "") + j.value("rows", ""));
      shapes.emplace(key, Shape{special, special ? n * 5 : n - 1});
    }
  };
  scan("Level2Step/Level", 1000, false);
  scan("SpecialLevel", 200, true);
  ASSERT_GT(shapes.size(), 20u);
  for (const auto& [key, shape] : shapes) {
    SCOPED_TRACE(std::to_string(key.first) + " sticks, rows '" + key.second + "'");
    world.gm().isSpecialLevel = shape.special;
    world.gm().LoadSelectLevel(shape.index, !shape.special);
    world.Frame();
    ASSERT_EQ(static_cast<size_t>(world.gm().countStick), key.first);
    auto rows = StickCursor::Rows();
    auto order = StickCursor::Order();
    ASSERT_EQ(order.size(), key.first);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t i = 0; i < rows[r].size(); ++i) {
        if (i > 0) EXPECT_LT(ScreenOf(rows[r][i - 1]).x, ScreenOf(rows[r][i]).x);
        if (r > 0) EXPECT_LT(ScreenOf(rows[r - 1][0]).y, ScreenOf(rows[r][i]).y);
      }
    Cursor().Select(0);
    std::set<StickManager*> visited;
    for (size_t i = 0; i < order.size(); ++i, Cursor().Step(1)) visited.insert(Cursor().Current());
    EXPECT_EQ(visited.size(), order.size());
    EXPECT_EQ(Cursor().Current(), order.front()) << "Right wraps to the first stick";
    Cursor().Step(-1);
    EXPECT_EQ(Cursor().Current(), order.back()) << "Left wraps to the last stick";
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
      for (StickManager* from : rows[r]) {
        Cursor().Select(static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin()));
        Cursor().StepRow(1);
        StickManager* to = Cursor().Current();
        ASSERT_NE(std::find(rows[r + 1].begin(), rows[r + 1].end(), to), rows[r + 1].end());
        for (StickManager* other : rows[r + 1])
          EXPECT_LE(std::abs(to->transform().position().x - from->transform().position().x),
                    std::abs(other->transform().position().x - from->transform().position().x) + 1e-4f);
        Cursor().StepRow(-1);
        EXPECT_TRUE(std::find(rows[r].begin(), rows[r].end(), Cursor().Current()) != rows[r].end());
      }
    }
  }
}

// Keys tap through the input path: a stick lifts and drops as under the
// mouse, the cursor shows from the first key press and hides at the next
// mouse press, and never reaches the profile or the undo history.
TEST_F(KeyNavigationTest, KeysTapLikeTheMouseAndAMouseHidesTheCursor) {
  world.GotoLevel(2);
  world.WaitForBoard();
  const std::string profileBefore = Records::ToJson(Database::instance->database).dump();
  Key("Right");
  EXPECT_TRUE(Cursor().Shown());
  EXPECT_EQ(Cursor().Current()->indexStick, 0) << "the first press only shows the cursor";
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);
  Key("Return");
  world.Advance(0.2);
  EXPECT_EQ(world.gm().cacheIndexTap1, 0);
  Key("Return");  // the same stick again: drops back
  world.Advance(0.3);
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);
  EXPECT_TRUE(world.gm().listHopUndo.empty());
  EXPECT_EQ(Records::ToJson(Database::instance->database).dump(), profileBefore);

  // Number keys: 3 is the third stick on screen; keypad digits too.
  Key("3");
  world.Advance(0.2);
  EXPECT_EQ(world.gm().cacheIndexTap1, 2);
  EXPECT_EQ(Cursor().Current()->indexStick, 2);
  Key("Keypad 4");
  world.Advance(0.6);
  EXPECT_EQ(world.gm().turnPlay, 1);
  EXPECT_EQ(world.gm().sticks[3]->hops.size(), 2u);
  Key("9");  // no ninth stick: nothing
  world.Frame();
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);
  EXPECT_TRUE(Cursor().Shown());

  world.TapStick(1);  // a mouse press
  EXPECT_FALSE(Cursor().Shown());
  EXPECT_EQ(world.gm().cacheIndexTap1, 1);
  Key("Left");  // shows it again where it was, without moving
  EXPECT_TRUE(Cursor().Shown());
  EXPECT_EQ(Cursor().Current()->indexStick, 3);
}

// Space taps like Enter; with the developer keys it keeps their meaning (skip the level).
TEST(KeyNavigationSpace, TapsUnlessTheDeveloperKeysTakeIt) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "--dev-keys" : "player");
    TestWorld::Setup setup;
    setup.devKeys = devKeys;
    TestWorld world(setup);
    world.WaitForBoard();
    Key("Right");
    Key("Space");
    world.Advance(0.3);
    EXPECT_EQ(world.gm().cacheIndexTap1, devKeys ? -1 : 0);
    EXPECT_EQ(world.gm().gameState == GameState::WIN, devKeys);
  }
}

// On the start screen Enter, Space and the gamepad's A are a tap on the
// highlighted stick: the level starts and that stick's ring lifts, as under
// the mouse, so the keys never fall one tap behind the board.
TEST(KeyNavigationStart, SubmitOnTheStartScreenLiftsTheHighlightedStick) {
  for (const char* how : {"Return", "Space", "Pad A"}) {
    SCOPED_TRACE(how);
    TestWorld world(Veteran());
    world.WaitForBoard();
    ASSERT_TRUE(world.IsActive("uiStart"));
    Key("Right");  // shows the highlight on the first stick
    Key("Right");
    StickManager* highlighted = Cursor().Current();
    ASSERT_EQ(highlighted, StickCursor::Order()[1]);
    if (std::string(how) == "Pad A") Pad("A");
    else Key(how);
    world.Advance(0.3);
    EXPECT_EQ(world.gm().gameState, GameState::PLAYING);
    EXPECT_TRUE(world.IsActive("uiPlaying"));
    EXPECT_EQ(world.gm().cacheIndexTap1, highlighted->indexStick);
  }
}

// The highlight starts on the first stick of every new board: after a won
// level and after a replay, never where it stood on the board before.
TEST_F(KeyNavigationTest, TheHighlightStartsOnTheNewBoard) {
  ConsoleHooks::RegisterDefaults();
  std::istringstream noAdverts("interstitial none");  // Next goes straight to the next level
  std::string error;
  ConsoleHooks::Run("ad", noAdverts, error);
  ASSERT_EQ(error, "");
  world.GotoLevel(2);
  world.WaitForBoard();
  Key("Left");
  Key("Left");  // the last stick
  ASSERT_EQ(Cursor().Current(), StickCursor::Order().back());
  world.ui().ButtonTapToStart();
  world.gm().SkipLevel();
  world.Advance(3);
  ASSERT_TRUE(world.Press("ButtonNextLevel"));
  world.Advance(4);
  world.WaitForBoard();
  ASSERT_EQ(world.gm().currentLevelID, 3);
  EXPECT_TRUE(Cursor().Shown()) << "still playing by the keys";
  EXPECT_EQ(Cursor().Current(), StickCursor::Order().front());
  Key("Left");
  ASSERT_EQ(Cursor().Current(), StickCursor::Order().back());
  world.gm().Restart();
  world.WaitForBoard();
  EXPECT_EQ(Cursor().Current(), StickCursor::Order().front());
}

// A HUD element over a stick's touch point takes a mouse tap there; a key
// meant for the stick presses nothing.
TEST_F(KeyNavigationTest, AKeyNeverPressesWhatLiesOverItsStick) {
  world.GotoLevel(2);
  world.WaitForBoard();
  const Vec2 at = Canvas::ScreenToCanvas(world.gm().sticks[0]->TapPoint(*Camera::main));
  int clicks = 0;
  GameObject* cover = UI::CreateButton(GameObject::FindAny("Canvas"), "cover", "", AnchorPreset::TopLeft, at - Vec2{60, 60},
                                       {120, 120}, UI::SecondaryButton(), [&clicks] { ++clicks; });
  ASSERT_NE(cover, nullptr);
  world.Frame();
  Key("1");
  world.Advance(0.2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);
  Key("2");  // the others still play
  world.Advance(0.2);
  EXPECT_EQ(world.gm().cacheIndexTap1, 1);
}

// While a text field has the keyboard, digits and Backspace are typing.
TEST_F(KeyNavigationTest, AFocusedTextFieldKeepsTheKeys) {
  world.WaitForBoard();
  InputField* field = world.ui().inputLevel;
  ASSERT_NE(field, nullptr);
  field->gameObject->SetActive(true);
  world.ui().popupListLevel->SetActive(true);
  world.Frame();
  field->ActivateInputField();
  Key("1");
  world.Frame();
  EXPECT_EQ(world.gm().cacheIndexTap1, -1);
  EXPECT_EQ(field->text(), "1");
  EXPECT_TRUE(world.ui().popupListLevel->activeSelf()) << "Escape belongs to the field";
}

// Every popup with a close or "no thanks" button closes by Escape and by
// the gamepad's B; Escape on the board opens the settings.
TEST(KeyNavigationPopups, EscapeAndBCloseEveryPopup) {
  TestWorld world(Veteran());
  world.WaitForBoard();
  UIManager& ui = world.ui();
  struct Case {
    const char* name;
    std::function<void()> open;
    GameObject* UIManager::*popup;
  };
  const std::vector<Case> cases = {
      {"settings", [&] { ui.ButtonSetting(); }, &UIManager::uiSetting},
      {"level list", [&] { ui.ButtonListLevel(); }, &UIManager::popupListLevel},
      {"free gems", [&] { ui.popupFreeGem->SetActive(true); }, &UIManager::popupFreeGem},
      {"shop", [&] { ui.popupShop->SetActive(true); }, &UIManager::popupShop},
      {"skin picker", [&] { ui.popupSkinPicker->SetActive(true); }, &UIManager::popupSkinPicker},
      {"booster offer", [&] { ui.ShowPopupAddItems(TypeHelp::add_stick); }, &UIManager::popupAddItems},
      {"special offer", [&] { ui.ShowPopupSpecialLevelPlay(); }, &UIManager::popupSpecialLevelPlay},
  };
  for (const char* how : {"Escape", "B"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " by " + how);
      c.open();
      world.Advance(0.4);
      GameObject* popup = ui.*c.popup;
      ASSERT_TRUE(popup->activeInHierarchy());
      if (std::string(how) == "B") Pad("B");
      else Key("Escape");
      world.Advance(0.4);
      EXPECT_FALSE(popup->activeInHierarchy());
      if (popup->activeInHierarchy()) popup->SetActive(false);
    }
  }
  Key("Escape");
  world.Advance(0.3);
  EXPECT_TRUE(ui.uiSetting->activeSelf());
  // The settings' Controls row lists the keys over the settings; Escape goes back to them.
  ASSERT_TRUE(world.Press("ButtonControls"));
  world.Advance(0.3);
  GameObject* controls = KeyNavigation::instance->popupControls;
  ASSERT_TRUE(controls && controls->activeSelf());
  Key("Escape");
  world.Advance(0.3);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(ui.uiSetting->activeSelf());
  // The lose popup has no way out but its own choices.
  ui.uiSetting->SetActive(false);
  ui.popupNoMoreMoves->SetActive(true);
  world.Advance(0.3);
  Key("Escape");
  world.Advance(0.3);
  EXPECT_TRUE(ui.popupNoMoreMoves->activeSelf());
  EXPECT_FALSE(ui.uiSetting->activeSelf());
}

// The buttons the keys name exist in the built screens.
TEST(KeyNavigationPopups, EveryBoundButtonExists) {
  TestWorld world;
  KeyNavigation* keys = KeyNavigation::instance;
  ASSERT_NE(keys, nullptr);
  std::vector<std::string> names = keys->mainButtons;
  names.insert(names.end(), keys->cancelButtons.begin(), keys->cancelButtons.end());
  for (auto& [key, button] : keys->buttonKeys) names.push_back(button);
  names.push_back(keys->settingsButton);
  // The consent form, the advert card and the service popups are made when they show.
  const std::set<std::string> madeLater = {"ButtonConsentAccept", "AdCloseButton", "ButtonCloseRating", "Retry", "OnClickOK",
                                           "CheatManagerClose"};
  for (const auto& n : names) {
    if (madeLater.count(n)) continue;
    GameObject* g = GameObject::FindAny(n);
    EXPECT_TRUE(g && g->GetComponent<Button>()) << n;
  }
}

// Z and Backspace undo, R replays (through their buttons, so the booster
// counts and adverts hold); X and Y on a gamepad.
TEST(KeyNavigationButtons, UndoAndReplayPressTheirButtons) {
  TestWorld world(Veteran());
  ConsoleHooks::RegisterDefaults();
  std::istringstream noAdverts("rewarded none");  // no advert card covers the HUD after a replay
  std::string error;
  ConsoleHooks::Run("ad", noAdverts, error);
  ASSERT_EQ(error, "");
  world.WaitForBoard();
  world.ui().ButtonTapToStart();
  world.Frame();
  std::map<std::string, int> clicks;
  for (const char* name : {"ButtonItemRollBack", "ButtonReplay"})
    GameObject::Find(name)->GetComponent<Button>()->AddListener([&clicks, name] { ++clicks[name]; });
  for (const char* key : {"Z", "Backspace"}) Key(key);
  Pad("X");
  world.Frame();
  EXPECT_EQ(clicks["ButtonItemRollBack"], 3);
  Key("R");
  Pad("Y");
  world.Frame();
  EXPECT_EQ(clicks["ButtonReplay"], 2);
  // Under a popup the HUD buttons are covered: nothing is pressed.
  world.ui().ButtonSetting();
  world.Advance(0.3);
  Key("Z");
  world.Frame();
  EXPECT_EQ(clicks["ButtonItemRollBack"], 3);
}

// Tab walks the top popup's buttons in reading order and wraps; Enter
// presses the focused one; an arrow on the board takes the cursor back.
TEST_F(KeyNavigationTest, TabWalksThePopupsButtonsAndEnterPressesOne) {
  world.WaitForBoard();
  UIManager& ui = world.ui();
  ui.ButtonSetting();
  world.Advance(0.4);
  auto list = UIFocus::Candidates();
  ASSERT_GE(list.size(), 4u);
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_TRUE(Within(list[i]->gameObject, ui.uiSetting)) << list[i]->gameObject->name;
    const Rect a = RectTransform::Of(list[i - 1]->gameObject)->GetScreenRect();
    const Rect b = RectTransform::Of(list[i]->gameObject)->GetScreenRect();
    EXPECT_TRUE(a.Center().y < b.Center().y + b.h * 0.5f) << "reading order";
  }
  Key("Tab");
  ASSERT_EQ(UIFocus::Focused(), list[0]);
  for (size_t i = 1; i <= list.size(); ++i) {
    Key("Tab");
    EXPECT_EQ(UIFocus::Focused(), list[i % list.size()]);
  }
  Key("Shift+Tab");
  EXPECT_EQ(UIFocus::Focused(), list.back());
  // Focus the sound row and press it.
  while (UIFocus::Focused()->gameObject->name != "ButtonSoundOnOff") Key("Tab");
  const bool sound = Database::instance->database.sound;
  Key("Return");
  world.Frame();
  EXPECT_NE(Database::instance->database.sound, sound);
  // The d-pad moves the ring on a popup: down from the sound row is the music row.
  Pad("DPadDown");
  EXPECT_EQ(UIFocus::Focused()->gameObject->name, "ButtonMusicOnOff");
  Key("Escape");
  world.Advance(0.4);
  ASSERT_FALSE(ui.uiSetting->activeSelf());
  Key("Tab");
  ASSERT_NE(UIFocus::Focused(), nullptr) << "the screen's own buttons";
  Key("Left");
  EXPECT_EQ(UIFocus::Focused(), nullptr);
  EXPECT_TRUE(Cursor().Shown());
}

TEST(KeyConsole, RefusesUnknownNames) {
  TestWorld world;
  ConsoleHooks::RegisterDefaults();
  for (const auto& [command, arg, ok] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"key", "Escape", true}, {"key", "shift+tab", true}, {"key", "Keypad 7", true}, {"key", "Frobnicate", false},
           {"key", "", false}, {"pad", "dpadleft", true}, {"pad", "Z", false}}) {
    std::istringstream in(arg);
    std::string error;
    ASSERT_TRUE(ConsoleHooks::Run(command, in, error));
    EXPECT_EQ(error.empty(), ok) << command << " " << arg << ": " << error;
  }
}
}  // namespace
