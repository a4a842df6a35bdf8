/*
 * Plays the hidden test panel through a simulated game: quick taps open it, keys enter a code, and
 * the right code turns on test mode. Most input goes through TestWorld::Press, which needs a
 * button that can be reached, while direct calls to the handlers skip that condition. Time moves
 * only as the tests advance or fix it, so the limits on tap gaps and on the key display can be hit
 * exactly. The last tests cover the level number field.
 */
#include "levellist_fixture.hpp"

#include <fstream>

#include "ads/AdManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "engine/clock.hpp"
#include "engine/ui/input_field.hpp"

namespace {

// Counts live panels and skips destroyed objects that are still listed. A count reveals a second
// panel, which a check for an active one would miss.
int Panels() {
  int n = 0;
  for (auto& o : Engine::Objects())
    if (!o->isDestroyed() && o->GetComponent<CheatManager>()) ++n;
  return n;
}

// Steps of 0.2 seconds keep the taps inside the quick limit, and time also advances after the last
// one. A failed ASSERT leaves only this helper; the calling test goes on.
void QuickTaps(TestWorld& w, int n) {
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(w.Press("OnClickCheat"));
    w.Advance(0.2);
  }
}

void WriteSecrets(TestWorld& w, const std::string& json) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(w.dataDir() / "secrets.json") << json;
}

std::string ShownText() { return DeviReruvud::Instance->tempText->text; }

// Each character is the name of the button to press, so only characters that have a key can be
// typed.
void TypeKeys(TestWorld& w, const std::string& keys) {
  for (char k : keys) ASSERT_TRUE(w.Press(std::string(1, k))) << k;
}

TEST(CheatTaps, TenthQuickTapOpensThePanel) {
  TestWorld w(SetupAt(3));
  w.WaitForBoard();
  QuickTaps(w, 9);
  EXPECT_EQ(Panels(), 0);
  EXPECT_FALSE(w.IsActive("CheatManager"));
  QuickTaps(w, 1);
  EXPECT_TRUE(w.IsActive("CheatManager"));
  EXPECT_EQ(Panels(), 1);
  // Taps behind the open panel land on it, not on the target; the count goes on regardless.
  w.ui().OnClickCheat();
  EXPECT_EQ(Panels(), 1);
  EXPECT_EQ(w.ui().countCheat, 11);
}

TEST(CheatTaps, APauseStartsTheCountAgainWithoutCountingThatTap) {
  TestWorld w(SetupAt(3));
  w.WaitForBoard();
  QuickTaps(w, 5);
  // With the 0.2 seconds left over from QuickTaps the gap is 2.2 seconds, well past the limit.
  w.Advance(2);
  QuickTaps(w, 1);  // after the pause: resets, not counted
  EXPECT_EQ(w.ui().countCheat, 0);
  // Counting restarts from 0, so nine taps are still one short and the tenth opens the panel, the
  // sixteenth tap of the test.
  QuickTaps(w, 9);
  EXPECT_EQ(Panels(), 0);
  QuickTaps(w, 1);
  EXPECT_EQ(Panels(), 1);
}

struct GapCase {
  const char* first;
  const char* second;
  bool counted;
};

class CheatGap : public ::testing::TestWithParam<GapCase> {};

// The last tap is kept to the whole second, and the gap rounds halves to even.
TEST_P(CheatGap, QuickIsAtMostOneRoundedSecond) {
  const GapCase c = GetParam();
  TestWorld w(SetupAt(3));
  w.WaitForBoard();
  UIManager& ui = w.ui();
  Clock::SetFixed(*Clock::ParseIso8601(c.first));
  ui.OnClickCheat();
  // The second tap tells something only if the first one counted. A late tap then gives 0, not 1,
  // because it clears the count.
  ASSERT_EQ(ui.countCheat, 1);
  Clock::SetFixed(*Clock::ParseIso8601(c.second));
  ui.OnClickCheat();
  EXPECT_EQ(ui.countCheat, c.counted ? 2 : 0);
}

// The gap runs from the first tap's whole second. From 00.0 to 01.4 it is 1.4, rounded to 1, and
// counts; 1.5 rounds to 2 and does not. From 00.9 to 01.6 only 0.7 seconds pass, but the first tap
// is kept as 00, so the gap is 1.6 and rounds to 2.
INSTANTIATE_TEST_SUITE_P(Gaps, CheatGap,
                         ::testing::Values(GapCase{"2026-03-10T10:00:00.0", "2026-03-10T10:00:01.4", true},
                                           GapCase{"2026-03-10T10:00:00.0", "2026-03-10T10:00:01.5", false},
                                           GapCase{"2026-03-10T10:00:00.0", "2026-03-10T10:00:02.5", false},
                                           GapCase{"2026-03-10T10:00:00.9", "2026-03-10T10:00:01.6", false},
                                           GapCase{"2026-03-10T10:00:00.9", "2026-03-10T10:00:01.4", true}));

// Each test gets a new world at level 3. Open must run before panel(), which dereferences the
// instance that Open makes sure of.
struct CheatPanel : ::testing::Test {
  TestWorld w{SetupAt(3)};
  void Open(const std::string& secrets = "{\"cheat_pass_code\": \"2468\"}") {
    // The file has to be in place before the panel opens, as the code is not looked up again when
    // OK is pressed.
    if (!secrets.empty()) WriteSecrets(w, secrets);
    w.WaitForBoard();
    QuickTaps(w, 10);
    w.Frame();
    ASSERT_NE(CheatManager::Instance, nullptr);
  }
  CheatManager& panel() { return *CheatManager::Instance; }
};

TEST_F(CheatPanel, KeysFillAnEightCharacterDisplay) {
  Open();
  TypeKeys(w, "12345678");
  EXPECT_EQ(panel().typed(), "12345678");
  TypeKeys(w, "9");
  EXPECT_EQ(panel().typed(), "12345678");
  ASSERT_TRUE(w.Press("OnClickBackspace"));
  EXPECT_EQ(panel().typed(), "1234567");
  // Once a key is taken back the display shows one dot a character, no digit.
  EXPECT_EQ(panel().textPass->text.find('1'), std::string::npos);
  const std::string& shown = panel().textPass->text;
  int dots = 0;
  // The dot takes several bytes in UTF-8, so the text's size would not give the number of
  // characters; the loop counts occurrences instead.
  for (size_t at = shown.find("\u25CF"); at != std::string::npos; at = shown.find("\u25CF", at + 1)) ++dots;
  EXPECT_EQ(dots, 7);
  // Two more presses than there are characters, so backspace is also tried on an empty entry.
  for (int i = 0; i < 9; ++i) panel().OnClickBackspace();
  EXPECT_EQ(panel().typed(), "");
  EXPECT_EQ(panel().textPass->text, "");
}

// The code typed so far is on the display: the newest key as itself for a
// moment, so the tester sees which key counted, every other one as a dot.
TEST_F(CheatPanel, TheDisplayShowsTheNewestKeyForAMoment) {
  Open();
  TypeKeys(w, "24");
  EXPECT_EQ(panel().textPass->text, "\u25CF 4");
  w.Advance(panel().revealSeconds + 0.1);
  EXPECT_EQ(panel().textPass->text, "\u25CF \u25CF");
  TypeKeys(w, "6");
  EXPECT_EQ(panel().textPass->text, "\u25CF \u25CF 6");
}

// TypeKeys finds keys by object name, so this ties the names used by the tests to the labels a
// player sees.
TEST_F(CheatPanel, KeyTextsAreTheirNames) {
  Open();
  GameObject* key = GameObject::Find("7");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->transform.children()[0]->gameObject->GetComponent<Text>()->text, "7");
}

TEST_F(CheatPanel, WrongCodeIsRefusedAndThePanelStays) {
  Open();
  TypeKeys(w, "1234");
  ASSERT_TRUE(w.Press("OnClickOK"));
  EXPECT_EQ(ShownText(), "INCORRECT PASSWORD!");
  EXPECT_TRUE(w.IsActive("CheatManager"));
  // A refused code stays in the entry, so another attempt has to delete it first.
  EXPECT_EQ(panel().typed(), "1234");
  EXPECT_FALSE(panel().isCheatActive);
  EXPECT_FALSE(w.IsActive("inputLevel"));
  EXPECT_NE(Database::instance->database.diamond, CheatManager::kDiamondGift);
}

TEST_F(CheatPanel, RightCodeTurnsOnTestMode) {
  Open();
  TypeKeys(w, "2468");
  ASSERT_TRUE(w.Press("OnClickOK"));
  EXPECT_EQ(ShownText(), "CHEAT SUCCESSFULLY!!!");
  EXPECT_FALSE(w.IsActive("CheatManager"));
  const GameData& d = Database::instance->database;
  EXPECT_TRUE(d.noAds);
  EXPECT_EQ(d.diamond, 100000);
  EXPECT_EQ(w.ui().textDiamond->text, "100000");
  EXPECT_FALSE(AdManager::Instance()->adsEnable);
  EXPECT_FALSE(AdManager::Instance()->IsBannerVisible());
  OpenList(w);
  EXPECT_TRUE(w.IsActive("inputLevel"));
  EXPECT_TRUE(w.IsActive("GoToLevel"));
}

TEST_F(CheatPanel, EnvironmentCodeWinsOverTheFile) {
  setenv(CheatManager::kPassEnv, "9753", 1);
  Open();
  // Removing the variable before OK is pressed shows that the code was taken while the panel
  // opened. It also keeps the setting from leaking into later tests in the same process.
  unsetenv(CheatManager::kPassEnv);
  TypeKeys(w, "2468");
  panel().OnClickOK();
  EXPECT_EQ(ShownText(), "INCORRECT PASSWORD!");
  // Clears the refused code; otherwise the entry would read 24689753 and fail again.
  for (int i = 0; i < 4; ++i) panel().OnClickBackspace();
  TypeKeys(w, "9753");
  panel().OnClickOK();
  EXPECT_EQ(ShownText(), "CHEAT SUCCESSFULLY!!!");
}

struct NoCodeCase {
  const char* secrets;
  const char* typed;
};

class CheatWithoutCode : public ::testing::TestWithParam<NoCodeCase> {};

TEST_P(CheatWithoutCode, OpensButAcceptsNothing) {
  const NoCodeCase c = GetParam();
  TestWorld w(SetupAt(3));
  // An empty secrets text means that no file is written at all, which differs from a file without
  // a usable code.
  if (*c.secrets) WriteSecrets(w, c.secrets);
  w.WaitForBoard();
  QuickTaps(w, 10);
  ASSERT_TRUE(w.IsActive("CheatManager"));
  TypeKeys(w, c.typed);
  ASSERT_TRUE(w.Press("OnClickOK"));
  EXPECT_EQ(ShownText(), "INCORRECT PASSWORD!");
  EXPECT_TRUE(w.IsActive("CheatManager"));
  EXPECT_NE(Database::instance->database.diamond, CheatManager::kDiamondGift);
}

// In the last case the typed digits equal the stored value, but it is a JSON number and not a
// string, so it does not count as a code. Text that is not JSON has to leave the panel working and
// locked.
INSTANTIATE_TEST_SUITE_P(Secrets, CheatWithoutCode,
                         ::testing::Values(NoCodeCase{"", ""}, NoCodeCase{"", "0000"}, NoCodeCase{"{\"cheat_pass_code\": \"\"}", ""},
                                           NoCodeCase{"not json", "1234"}, NoCodeCase{"{\"cheat_pass_code\": 2468}", "2468"}));

struct GoCase {
  const char* text;
  int expectedLevel;  // 0: ignored
};

class GoToLevel : public ::testing::TestWithParam<GoCase> {};

TEST_P(GoToLevel, LoadsOnlyWholeNumbersInRange) {
  const GoCase c = GetParam();
  TestWorld w(SetupAt(3));
  w.WaitForBoard();
  // Shows the field directly instead of entering a code, so these cases don't depend on the panel.
  w.ui().inputLevel->gameObject->SetActive(true);
  OpenList(w);
  const int before = w.gm().currentLevelID;
  w.ui().inputLevel->SetText(c.text);
  ASSERT_TRUE(w.Press("GoToLevel"));
  if (c.expectedLevel == 0) {
    EXPECT_EQ(w.gm().currentLevelID, before);
    // The list staying open is the second sign that the text was ignored; a level that loads
    // closes it.
    EXPECT_TRUE(w.IsActive("popupListLevel"));
  } else {
    EXPECT_EQ(w.gm().currentLevelID, c.expectedLevel);
    EXPECT_FALSE(w.IsActive("popupListLevel"));
  }
}

// Both ends of the range are tried from each side: 1 and 10000 load, 0 and 10001 do not. Spaces
// around a number are accepted, but "7x" and "2.5" are refused whole and not read as 7 or 2. The
// last text is beyond a 32-bit int and must be ignored, not wrapped into some other level.
INSTANTIATE_TEST_SUITE_P(Texts, GoToLevel,
                         ::testing::Values(GoCase{"25", 25}, GoCase{" 12 ", 12}, GoCase{"1", 1}, GoCase{"10000", 10000},
                                           GoCase{"", 0}, GoCase{"abc", 0}, GoCase{"2.5", 0}, GoCase{"7x", 0},
                                           GoCase{"0", 0}, GoCase{"-3", 0}, GoCase{"10001", 0},
                                           GoCase{"99999999999", 0}));

}  // namespace
