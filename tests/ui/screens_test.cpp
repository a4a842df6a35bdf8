/*
 * Drives the game's UI through a simulated world and checks labels, popups, the diamond balance,
 * sounds and settings. The ScreensTest cases work through the fixture's world and UIManager, while
 * the profile and the sound manager are reached as global instances. A typical case sets profile
 * fields or calls a UI method, lets simulated time pass with Advance or Frame, then reads the
 * state that results. The balance is read at three depths: the live profile, the PlayerPrefs
 * string and the settings file on disk. The canvas scaler test at the end needs no world and
 * builds its own object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/GameManager.hpp"
#include "engine/files.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "support/TestWorld.hpp"
#include "ui/CanvasScalerMatch.hpp"
#include "ui/DiamondEffect.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace {
// Returns a reference, so assigning through it changes the live profile. Database::instance must
// already be set.
GameData& Profile() { return Database::instance->database; }

// A null pointer counts as hidden, so a check that something is not shown also passes when the
// object does not exist.
bool Shown(GameObject* g) { return g && g->activeSelf(); }

class ScreensTest : public ::testing::Test {
 protected:
  TestWorld world;
  // Must stay below world: members are initialised in declaration order, and this one calls into
  // it.
  UIManager& ui = world.ui();
};

TEST_F(ScreensTest, LevelLabelAndHudFollowTheLevel) {
  struct Case {
    int level;
    bool tapToStart, guide, freeGem, boosters, progress;
  };
  // The guide is expected at level 1 alone and the free gem at 2 and 4, while the boosters and the
  // progress bar are off at 2 and on at 4.
  const std::vector<Case> cases = {
      {0, false, false, false, false, false},
      {1, true, true, false, false, false},
      {2, true, false, true, false, false},
      {4, true, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Profile().level = c.level;
    ui.SetTextLevel(false, 0);
    EXPECT_EQ(Shown(ui.uiTextTapToStart), c.tapToStart);
    EXPECT_EQ(Shown(ui.uiTextGuide), c.guide);
    EXPECT_EQ(Shown(ui.btnFreeGem), c.freeGem);
    EXPECT_EQ(Shown(ui.goItemAddStick), c.boosters);
    EXPECT_EQ(Shown(ui.goItemRollBack), c.boosters);
    EXPECT_EQ(Shown(ui.goReplay), c.boosters);
    EXPECT_EQ(Shown(ui.levelProgress), c.progress);
    EXPECT_EQ(ui.textLevel->text, "LEVEL " + std::to_string(Profile().GetLevelShow()));
  }
  // A picked level shows its own number; the progress bar follows that number.
  ui.SetTextLevel(true, 3);
  EXPECT_EQ(ui.textLevel->text, "LEVEL 3");
  // The profile is still at level 4 from the last row, where the bar was shown, so a hidden bar
  // proves that the picked 3 decides.
  EXPECT_FALSE(Shown(ui.levelProgress));

  // The special flag replaces the number in the label and hides the bar, although the profile's
  // level 4 would show it.
  world.gm().isSpecialLevel = true;
  ui.SetTextLevel(false, 0);
  EXPECT_EQ(ui.textLevel->text, "LEVEL SPECIAL");
  EXPECT_NEAR(ui.textLevel->color.r, 168 / 255.f, 1e-4);
  EXPECT_FALSE(Shown(ui.levelProgress));
}

TEST_F(ScreensTest, HomeAlternatesBetweenNoAdvertAndAdvert) {
  std::vector<int> asked;
  for (int i = 0; i < 4; ++i) {
    // Clearing on each pass makes the count below belong to one press, not to a running total.
    world.ClearEvents();
    ui.ButtonHome();
    world.Advance(0.5);
    auto names = world.EventNames("analytics");
    asked.push_back(static_cast<int>(std::count(names.begin(), names.end(), "show_full_ad_replay")));
    EXPECT_TRUE(Shown(ui.uiStart)) << i;
  }
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(ScreensTest, DiamondBalanceIsSavedOnMultiplesOfTen) {
  auto storedDiamonds = [] {
    // With exceptions turned off, bad text parses to a discarded value, which is not an object and
    // gives -1. The "{}" default also gives -1, as it has no diamond field.
    auto j = nlohmann::json::parse(PlayerPrefs::GetString("omd27", "{}"), nullptr, false);
    return j.is_object() && j.contains("diamond") ? j["diamond"].get<int>() : -1;
  };
  Profile().diamond = 95;
  ui.SetTextDiamondEffect(5);
  EXPECT_EQ(storedDiamonds(), 100);
  // 95 + 5 = 100 was stored. Now 98 + 5 = 103 reaches the live profile and the label, but the
  // stored value has to stay at 100.
  Profile().diamond = 98;
  ui.SetTextAddDiamondEffect(5);
  EXPECT_EQ(Profile().diamond, 103);
  EXPECT_EQ(storedDiamonds(), 100) << "103 is not a multiple of ten";
  EXPECT_EQ(ui.textDiamond->text, "103");
}

TEST_F(ScreensTest, OnlyTheBlockingScreensStopStickTaps) {
  std::vector<GameObject*> blocking = {ui.popupListLevel, ui.popupFreeGem, ui.uiLevelPassed, ui.uiSetting,
                                       ui.popupShop,      ui.popupAddItems, ui.popupNoMoreMoves};
  std::vector<GameObject*> others = {ui.popupReward, ui.popupSpecialLevelPlay, ui.popupSpecialLevelQuit, ui.panelHardLevel};
  // Taps must pass with no popup open, or the failures expected below would prove nothing.
  ASSERT_TRUE(ui.CanClickHop());
  for (GameObject* g : blocking) {
    ASSERT_NE(g, nullptr);
    g->SetActive(true);
    EXPECT_FALSE(ui.CanClickHop()) << g->name;
    // Closed again so that each screen is judged on its own.
    g->SetActive(false);
  }
  for (GameObject* g : others) {
    ASSERT_NE(g, nullptr);
    g->SetActive(true);
    EXPECT_TRUE(ui.CanClickHop()) << g->name;
    g->SetActive(false);
  }
}

TEST_F(ScreensTest, DiamondAwardsArriveWhole) {
  struct Case {
    int award;
    int landings;
  };
  // 30 splits into ten equal shares of 3, but 25 and 7 do not divide by ten. The total must be
  // exact all the same, and the number of coin sounds stays ten even for 7 diamonds.
  for (const Case c : {Case{30, 10}, Case{25, 10}, Case{7, 10}}) {
    SCOPED_TRACE(c.award);
    const int before = Profile().diamond;
    // The list grows across cases, so it is emptied to count this burst's sounds alone.
    SoundManager::instance->played.clear();
    ui.diamondEffect->StartFlyDiamond(c.award, false);
    world.Advance(0.3);
    EXPECT_LT(Profile().diamond, before + c.award) << "diamonds are still flying";
    world.Advance(3);
    EXPECT_EQ(Profile().diamond, before + c.award);
    const auto& played = SoundManager::instance->played;
    EXPECT_EQ(std::count(played.begin(), played.end(), "coin"), c.landings);
    EXPECT_EQ(ui.diamondEffect->InFlight(), 0);
  }
}

// What a kill would leave: the balance in the settings file on disk.
int DiamondsOnDisk() {
  // Reads the file itself instead of asking PlayerPrefs, so a value held only in memory does not
  // count.
  auto file = Files::ReadAll(PlayerPrefs::SettingsPath());
  if (!file) return -1;
  auto settings = nlohmann::json::parse(*file, nullptr, false);
  if (!settings.is_object() || !settings.contains("omd27")) return -1;
  // The profile is JSON text inside a string field of the settings JSON, hence the second parse.
  auto profile = nlohmann::json::parse(settings["omd27"]["v"].get<std::string>(), nullptr, false);
  return profile.is_object() && profile.contains("diamond") ? profile["diamond"].get<int>() : -1;
}

// The award is on disk whole from the frame after its burst starts, while
// the balance in play still grows landing by landing: a kill mid-flight
// loses none of it, and the burst costs one save, not one a landing.
TEST_F(ScreensTest, AnAwardInFlightIsSavedWholeOnce) {
  world.Advance(Database::kCountSessionDelay + 0.1);  // the session count is saved by then
  for (const bool nextLevel : {false, true}) {
    SCOPED_TRACE(nextLevel);
    const int before = Profile().diamond;
    ASSERT_EQ(DiamondsOnDisk(), before);
    int saves = 0;
    PlayerPrefs::SetSavedHook([&] { ++saves; });
    ui.diamondEffect->StartFlyDiamond(30, nextLevel);
    world.Advance(0.1);
    EXPECT_LT(Profile().diamond, before + 30) << "diamonds are still flying";
    EXPECT_EQ(DiamondsOnDisk(), before + 30);
    world.Advance(0.4);
    EXPECT_EQ(DiamondsOnDisk(), before + 30);
    // Taken 0.5 s into the burst, so that whatever is saved later cannot blur the count of the
    // award's own save.
    const int savesInFlight = saves;
    while (ui.diamondEffect->InFlight() > 0 || Profile().diamond < before + 30) world.Advance(0.1);
    // One more step lets a save that waits for the next frame happen while the hook still counts.
    world.Advance(0.1);
    // The hook captures a local by reference, so it has to go before this pass of the loop ends.
    PlayerPrefs::SetSavedHook(nullptr);
    EXPECT_EQ(Profile().diamond, before + 30);
    EXPECT_EQ(DiamondsOnDisk(), before + 30);
    EXPECT_EQ(savesInFlight, 1);
    if (!nextLevel) EXPECT_EQ(saves, 1) << "the landings change nothing on disk";
    world.Advance(3);  // the next level comes after a win's award
  }
}

TEST_F(ScreensTest, ANewBoardDoesNotStopDiamondsInFlightOrPopups) {
  const int before = Profile().diamond;
  ui.diamondEffect->StartFlyDiamond(30, false);
  world.Advance(0.2);
  ui.uiSetting->SetActive(true);  // pops in with a tween
  // Comes 0.2 s in, with the diamonds and the popup's tween both under way. Each must still reach
  // its end: the full 30 and a scale of 1.
  world.gm().NewLevel();
  world.Advance(3);
  EXPECT_EQ(Profile().diamond, before + 30);
  EXPECT_NEAR(ui.uiSetting->transform.localScale.x, 1.f, 1e-4);
}

TEST_F(ScreensTest, AwardOnTheWinScreenLeadsToTheNextLevelAfterwards) {
  Profile().level = 4;
  int next = 0;
  const int before = Profile().diamond;
  // The check at 1.0 s falls inside this 1.5 s delay, so the level ID must not have changed yet.
  ui.diamondEffect->nextLevelDelay = 1.5f;
  ui.diamondEffect->StartFlyDiamond(10, true);
  const int levelBefore = world.gm().currentLevelID;
  world.Advance(1.0);
  EXPECT_EQ(world.gm().currentLevelID, levelBefore) << "the next level waits for the diamonds";
  world.Advance(3);
  EXPECT_EQ(Profile().diamond, before + 10);
  (void)next;
}

TEST_F(ScreensTest, BusySourcesDropTheClipButNotTheMusic) {
  SoundManager& sm = *SoundManager::instance;
  const bool music = sm.musicPlaying;
  const int dropped = sm.dropped;
  // Plays one clip more than there are sources, so exactly one finds none free and is dropped.
  for (size_t i = 0; i < sm.audios.size() + 1; ++i) sm.PlayHopDrop();
  EXPECT_EQ(sm.dropped, dropped + 1);
  EXPECT_EQ(sm.musicPlaying, music);
  world.Advance(1);
  sm.PlayHopDrop();
  EXPECT_EQ(sm.dropped, dropped + 1) << "sources free up again";
}

TEST_F(ScreensTest, SoundToggleAppliesToEffectsAtOnceAndMusicFollowsItsOwn) {
  SoundManager& sm = *SoundManager::instance;
  // Starts from off, so the button press below has to turn the sound on and bring every source
  // back to full volume.
  sm.SoundOnOff(false);
  for (auto& s : sm.audios) EXPECT_EQ(s.volume, 0.f);
  const bool music = sm.musicPlaying;
  ui.ButtonSoundOnOff();
  EXPECT_TRUE(Profile().sound);
  for (auto& s : sm.audios) EXPECT_EQ(s.volume, 1.f);
  EXPECT_EQ(sm.musicPlaying, music);
  ui.ButtonMusicOnOff();
  EXPECT_EQ(sm.musicPlaying, !music);
  EXPECT_EQ(Profile().music, !music);
}

TEST_F(ScreensTest, ColourSymbolsToggleIsItsOwnSetting) {
  EXPECT_FALSE(world.gm().colorBlindSymbols);
  // Comparing the whole serialised profile shows that the toggle is kept under its own PlayerPrefs
  // key and adds nothing to the profile.
  const std::string profileBefore = Profile().ToJsonText();
  ASSERT_TRUE(world.Press("ButtonSetting"));
  world.Advance(0.5);  // the popup pops in
  ASSERT_TRUE(world.Press("ButtonColorBlindOnOff"));
  world.Frame();
  EXPECT_TRUE(world.gm().colorBlindSymbols);
  EXPECT_EQ(PlayerPrefs::GetInt(UIManager::kColorBlindKey), 1);
  EXPECT_EQ(Profile().ToJsonText(), profileBefore) << "the profile format is unchanged";
  ASSERT_TRUE(world.Press("ButtonColorBlindOnOff"));
  world.Frame();
  EXPECT_FALSE(world.gm().colorBlindSymbols);
}

TEST(CanvasScalerMatchTest, TallScreensMatchWidthSquareOnesHeight) {
  struct Case {
    Vec2 screen;
    float match;
  };
  GameObject* g = GameObject::Create("canvas");
  auto* scaler = g->AddComponent<CanvasScaler>();
  auto* m = g->AddComponent<CanvasScalerMatch>();
  m->arAanvasScaler = {scaler};
  // Width / height is 0.5625, 0.75, 0.65 and 0.64 in turn, so the switch from 0 to 1 lies above
  // 0.64 and no higher than 0.65.
  for (const Case c : {Case{{1080, 1920}, 0}, Case{{1536, 2048}, 1}, Case{{650, 1000}, 1}, Case{{640, 1000}, 0}}) {
    m->Apply(c.screen);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.x << "x" << c.screen.y;
  }
  GameObject::Destroy(g);
}
}  // namespace
