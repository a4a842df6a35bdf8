// Every still screen and popup, reached through the real start (splash,
// consent, app-open advert, game scene), costs nothing once its animations
// end: the window loop draws no frame and wakes no more often than its idle
// poll. A screen with an endless motif (a moving theme, waiting dots, the open
// chest's rays) draws at that motif's rate only.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.hpp"
#include "app/Boot.hpp"
#include "app/GameApp.hpp"
#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/frame_loop.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "platform/headless/display_window.hpp"
#include "platform/headless/null_window.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/consent.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services/RateGame.hpp"
#include "shop/PopupShop.hpp"
#include "startup/Splash.hpp"
#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

namespace {

constexpr double kSettleLimit = 12;  // seconds a screen may animate before it must be still
constexpr double kMeasure = 5;       // seconds counted on the still screen
constexpr double kRefreshRate = 60;  // of the test display
constexpr double kThemeRate = 10;    // steps a second a moving theme may draw
constexpr double kDotsRate = 2.5;    // "waiting" dots: a step every 0.4 s
constexpr double kRaysRate = 24;     // the open chest's turning rays
constexpr double kBreathRate = 10;   // the level-passed chest breathing
constexpr double kPulseRate = 10;    // the in-game reward button's pulse

class StillScreensTest : public ::testing::Test {
 protected:
  struct Counted {
    uint64_t drawn = 0;
    uint64_t wakes = 0;  // calls of the loop: each is the process woken up
  };

  void TearDown() override {
    loop_.reset();
    world_.reset();
    DeviceServices::networkOverride = savedNetwork_;
  }

  // A returning player's start with `profile`; the splash is loaded, nothing stepped yet.
  void Begin(const std::string& profile, const std::vector<std::pair<std::string, std::string>>& files, bool offline) {
    loop_.reset();
    world_.reset();
    TestWorld::Setup s;
    s.profileJson = profile;
    s.dataFiles = files;
    s.startGame = false;
    world_ = std::make_unique<TestWorld>(s);
    auto& net = sdk::AdNetworks::Local();
    net.SetLoadDelay(0);
    net.SetCardSeconds(sdk::AdFormat::Rewarded, 1);
    net.SetCardSeconds(sdk::AdFormat::Interstitial, 1);
    net.SetCardSeconds(sdk::AdFormat::AppOpen, 1);
    net.SetPausesApp(false);
    AdManager::Instance();
    window_ = std::make_unique<DisplayWindow>(60, true);
    loop_ = std::make_unique<FrameLoop>(*window_, [this] { return window_->now; }, GameApp::LoopSettings());
    loop_->beforeStep = [](double step) { Boot::BeforeTick(step, true, test_support::kHttpWaitMs); };
    if (offline) DeviceServices::networkOverride = false;
    PlayerPrefs::SetInt(Splash::FIRSTOPEN, 1);
    SceneManager::LoadSceneNow(Scenes::kSplash);
  }

  Counted RunFor(double seconds) {
    Counted c;
    const uint64_t before = loop_->Presents();
    c.wakes = window_->RunLoop(*loop_, seconds);
    c.drawn = loop_->Presents() - before;
    return c;
  }
  bool RunUntil(const std::function<bool()>& done, double limit = 10) {
    for (double t = 0; t < limit; t += 0.1) {
      if (done()) return true;
      RunFor(0.1);
    }
    return done();
  }
  // Runs until a second goes by with no more than `drawsAllowed` frames (or the limit passes).
  void Settle(uint64_t drawsAllowed) {
    for (double t = 0; t < kSettleLimit; t += 1)
      if (RunFor(1).drawn <= drawsAllowed) return;
  }

  static sdk::LocalAdNetwork& net() { return sdk::AdNetworks::Local(); }
  bool Press(const std::string& name) { return world_->Press(name); }
  bool ConsentForm() {
    return RunUntil([] { return sdk::Consent::Local() && sdk::Consent::Local()->IsFormShowing(); }, 3);
  }
  // As RunUntil, closing every advert card that comes up on the way.
  bool PastAdverts(const std::function<bool()>& done, double limit = 15) {
    return RunUntil(
        [&done] {
          if (net().IsCardShowing()) net().CloseCard();
          return done();
        },
        limit);
  }
  static bool BoardUp() {
    return GameManager::instance && !GameManager::instance->isIntro && !GameManager::instance->sticks.empty();
  }
  // Consent given, the app-open advert closed, the opening animation over.
  bool StartScreen() {
    if (!ConsentForm() || !sdk::Consent::Local()->Answer(true)) return false;
    return PastAdverts(BoardUp) && world_->IsActive("uiStart");
  }
  bool Board() {
    if (!StartScreen()) return false;
    world_->ui().ButtonTapToStart();
    return RunUntil([this] { return !world_->IsActive("uiStart"); }, 2);
  }
  bool Shown(GameObject* g) {
    RunFor(0.1);
    return g && g->activeInHierarchy();
  }

  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<DisplayWindow> window_;
  std::unique_ptr<FrameLoop> loop_;
  std::optional<bool> savedNetwork_ = DeviceServices::networkOverride;
};

constexpr const char* kVeteran = R"({"level":12,"diamond":1234})";
constexpr const char* kChestDue = R"({"level":3,"currentLevelChest":3})";
constexpr const char* kMovingTheme = R"({"level":12,"diamond":1234,"curTheme":1,"themeUnlocked":[true,true]})";

TEST_F(StillScreensTest, NothingIsDrawnAndTheLoopOnlyPollsOnceAScreenIsStill) {
  struct Case {
    const char* screen;
    std::string profile;
    std::function<bool()> reach;  // true once the screen is up
    double motifRate = 0;         // draws a second of an endless motif (0: none)
    std::vector<std::pair<std::string, std::string>> files = {};
    bool offline = false;
    // Something that comes and goes (the reward button): measured while it
    // is up, with a short wait for the popup instead of a settle.
    std::function<bool()> stillUp = nullptr;
  };
  UIManager* ui = nullptr;
  auto game = [&] {
    ui = UIManager::instance;
    return ui != nullptr;
  };
  auto rewardUp = [&] { return ui && ui->buttonFreeRewarded->activeInHierarchy(); };
  const std::vector<Case> cases = {
      {"consent form", kVeteran, [&] { return ConsentForm(); }},
      {"privacy page", kVeteran,
       [&] {
         return ConsentForm() && Press(sdk::LocalConsent::kLearnMoreButton) && RunUntil([&] {
                  return world_->IsActive("ButtonPrivacyBack");
                });
       }},
      {"app-open advert card", kVeteran,
       [&] { return ConsentForm() && sdk::Consent::Local()->Answer(true) && RunUntil([] { return net().IsCardShowing(); }); }},
      {"start screen", kVeteran, [&] { return StartScreen(); }},
      {"start screen, moving theme", kMovingTheme, [&] { return StartScreen(); }, kThemeRate},
      {"still board", kVeteran, [&] { return Board(); }},
      {"still board, moving theme", kMovingTheme, [&] { return Board(); }, kThemeRate},
      {"level list", kVeteran, [&] { return StartScreen() && game() && (ui->ButtonListLevel(), Shown(ui->popupListLevel)); }},
      // The in-game reward button pulses at its own rate while it is up...
      {"still board, reward button up", kVeteran, [&] { return Board() && game() && RunUntil(rewardUp, 20); }, kPulseRate,
       {}, false, rewardUp},
      // ...and holds still behind a popup: what is behind the dim stays one picture.
      {"level list over the reward button", kVeteran,
       [&] { return Board() && game() && RunUntil(rewardUp, 20) && (ui->ButtonListLevel(), Shown(ui->popupListLevel)); }, 0,
       {}, false, rewardUp},
      {"settings over the reward button", kVeteran,
       [&] { return Board() && game() && RunUntil(rewardUp, 20) && (ui->ButtonSetting(), Shown(ui->uiSetting)); }, 0, {},
       false, rewardUp},
      {"shop, skins", kVeteran,
       [&] { return StartScreen() && game() && (ui->popupShop->SetActive(true), Shown(ui->popupShop)); }},
      {"shop, themes", kVeteran,
       [&] {
         if (!StartScreen() || !game()) return false;
         ui->popupShop->SetActive(true);
         RunFor(0.5);
         ui->popupShop->GetComponent<PopupShop>()->OnClickTheme();
         return Shown(ui->popupShop);
       }},
      {"settings", kVeteran, [&] { return StartScreen() && game() && (ui->ButtonSetting(), Shown(ui->uiSetting)); }},
      {"rating prompt", kVeteran,
       [&] {
         return StartScreen() && (RateGame::ShowRating(), RunUntil([&] { return world_->IsActive("PopupRating"); }));
       }},
      // Offline the consent service cannot be asked: no form comes up. The
      // popup's "waiting" dots step for as long as it shows.
      {"no-internet popup", kVeteran,
       [&] {
         return PastAdverts([] {
           GameObject* g = GameObject::Find("InternetConnectionManager");
           auto* watcher = g ? g->GetComponent<InternetConnectionManager>() : nullptr;
           return BoardUp() && watcher && watcher->isShowPopup;
         });
       },
       kDotsRate,
       {},
       true},
      {"free gems", kVeteran,
       [&] { return StartScreen() && game() && (ui->popupFreeGem->SetActive(true), Shown(ui->popupFreeGem)); }},
      // The open chest's rays turn for as long as it shows.
      {"chest", kChestDue,
       [&] {
         if (!Board()) return false;
         world_->gm().SkipLevel();
         return RunUntil([&] { return world_->IsActive("popupReward"); });
       },
       kRaysRate},
      // The rays end with the level-passed screen: nothing turns unseen.
      {"start screen after a chest", kChestDue,
       [&] {
         if (!Board()) return false;
         world_->gm().SkipLevel();
         if (!RunUntil([&] { return world_->IsActive("popupReward"); }) || !Press("OnClickClaimReward")) return false;
         if (!RunUntil([&] { return !world_->IsActive("popupReward") && Press("ButtonNextLevel"); })) return false;
         return PastAdverts([&] { return world_->IsActive("uiStart") && BoardUp(); });
       }},
      {"booster offer, undo", kVeteran,
       [&] {
         return Board() && game() && (ui->ShowPopupAddItems(TypeHelp::roll_back), Shown(ui->popupAddItems));
       }},
      {"booster offer, extra stick", kVeteran,
       [&] {
         return Board() && game() && (ui->ShowPopupAddItems(TypeHelp::add_stick), Shown(ui->popupAddItems));
       }},
      {"special level offer", kVeteran,
       [&] { return StartScreen() && game() && (ui->ShowPopupSpecialLevelPlay(), Shown(ui->popupSpecialLevelPlay)); }},
      {"profile notice", "",
       [&] {
         return ConsentForm() && sdk::Consent::Local()->Answer(true) &&
                PastAdverts([&] { return world_->IsActive("popupProfileNotice"); });
       },
       0,
       {{"settings.json.bak", R"({"omd27": {"t": "string", "v": "{\"level\":21,\"diamond\":300}"}})"},
        {"settings.json", R"({"omd27": {"t": "string", "v": "{\"level\":30,\"diam"}})"}}},
      {"no more moves", kVeteran,
       [&] { return Board() && game() && (ui->popupNoMoreMoves->SetActive(true), Shown(ui->popupNoMoreMoves)); }},
      // The level's chest breathes for as long as the screen shows.
      {"level passed", R"({"level":2})",
       [&] {
         if (!Board()) return false;
         world_->gm().SkipLevel();
         return RunUntil([&] { return game() && ui->uiLevelPassed->activeSelf(); });
       },
       kBreathRate},
      {"rewarded advert card, reward earned", kVeteran,
       [&] {
         if (!StartScreen()) return false;
         AdManager::Instance()->ShowRewardedAd([] {}, "ra_free_diamond", [] {});
         return RunUntil([] { return net().IsCardShowing(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Begin(c.profile, c.files, c.offline);
    ui = nullptr;
    ASSERT_TRUE(c.reach()) << "never reached";
    if (c.stillUp)
      RunFor(1);
    else
      Settle(static_cast<uint64_t>(c.motifRate) + 1);
    const Counted still = RunFor(kMeasure);
    if (c.stillUp) EXPECT_TRUE(c.stillUp()) << "what was measured went away before the count ended";
    const auto drawLimit = static_cast<uint64_t>(kMeasure * c.motifRate) + (c.motifRate > 0 ? 1 : 0);
    EXPECT_LE(still.drawn, drawLimit) << "frames drawn in " << kMeasure << " s of a still screen";
    if (c.motifRate > 0) {
      EXPECT_GE(still.drawn, static_cast<uint64_t>(kMeasure * c.motifRate * 0.8)) << "the motif stood still";
    }
    // At most two wakes a second at rest (a routine waiting on a condition
    // checks it that often), one more at each end of the count and for a
    // timed check; with vsync a drawn frame is followed by one poll for events.
    const double poll = std::min(GameApp::kIdlePoll, GameApp::kConditionPoll);
    const auto wakeLimit = static_cast<uint64_t>(kMeasure / poll) + 3 + 2 * drawLimit;
    EXPECT_LE(still.wakes, wakeLimit) << "wakes in " << kMeasure << " s of a still screen";
    DeviceServices::networkOverride = savedNetwork_;
  }
}

// A moving theme asks the loop to wake exactly when its next step shows: a
// wake-up at a step boundary that still draws the old step is a frame of
// work for nothing, and the loop then wakes again at once for the new one.
TEST(MovingTheme, EveryWakeItAsksForShowsItsNextStep) {
  TestWorld::Setup s;
  s.profileJson = kMovingTheme;
  TestWorld world(s);
  world.WaitForBoard();
  NullRenderer renderer({540, 960});
  world.Advance(2);  // the opening and its settling are over
  Engine::DrawIfChanged(renderer);
  double deadline = -1;
  int woken = 0;
  for (int frame = 0; frame < 300; ++frame) {
    world.Frame();
    const double now = Time::unscaledTimeUs / 1e6;
    const bool changed = Engine::DrawIfChanged(renderer);
    if (deadline >= 0 && now + 1e-9 >= deadline) {
      ++woken;
      EXPECT_TRUE(changed) << "woken at " << now << " s for a step not yet shown";
      deadline = -1;
    }
    if (deadline < 0) deadline = now + Engine::IdleSeconds(10);
  }
  EXPECT_GE(woken, 50) << "the theme steps ten times a second";
}
}  // namespace
