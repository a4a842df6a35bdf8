/*
 * Runs the start-up scene headless and checks what a player meets before the game scene: the
 * consent form, the start-up advert, the loading screen and the time each step takes. The scene
 * cases seed stored and remote values first, because Start reads them, then step frames until the
 * consent flow settles and measure from there with RunUntil. Frames stepped between settling and
 * measuring would shorten the measured time. Table cases rebuild the whole world for each row. The
 * last test needs no world, as it calls a plain function.
 */
#include "splash_world.hpp"

#include "ads/AdManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "analytics/TrackerController.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "services/NotificationControl.hpp"
#include "startup/GDPRScript.hpp"
#include "startup/Splash.hpp"
#include "startup/TextLoading.hpp"

namespace {

// Searches the scene on each call instead of keeping a pointer, because the object goes away with
// the splash scene. The result is null once the game is up, which Settle allows for.
GDPRScript* Gdpr() { return FindObjectOfType<GDPRScript>(); }

class SplashTest : public SplashWorld {
 protected:
  // Runs until the consent flow has settled; false if it never does.
  bool Settle(double limit = 1) { return RunUntil([] { return Gdpr() && Gdpr()->IsSettled(); }, limit) >= 0; }
  // Counts records in the network's history, so an advert that has already closed still counts.
  int AppOpenShows() const {
    int n = 0;
    for (const auto& h : net().History())
      if (h.format == sdk::AdFormat::AppOpen && h.what == "shown") ++n;
    return n;
  }
};

TEST_F(SplashTest, FirstStartAsksForConsentThenLoadsTheGameTwoSecondsLaterWithoutAnAdvert) {
  Start();
  Advance(0.5);
  ASSERT_TRUE(consent().IsFormShowing());
  EXPECT_FALSE(Gdpr()->IsSettled());
  EXPECT_FALSE(Splash::Instance->IsLoading());
  ASSERT_TRUE(Press(sdk::LocalConsent::kAcceptButton));
  EXPECT_TRUE(Gdpr()->IsSettled());
  EXPECT_FALSE(consent().IsFormShowing());

  // RunUntil tests its condition before the first frame, so the time runs from the accepting
  // click. The 0.05 s tolerance is two and a half frames.
  EXPECT_NEAR(RunUntil(InGame, 4), 2.0, 0.05);
  EXPECT_EQ(PlayerPrefs::GetInt("FIRSTOPEN"), 1);
  EXPECT_EQ(AppOpenShows(), 0);
  EXPECT_EQ(AdsManager::consentMode, AdConsentMode::Personalised);
}

TEST_F(SplashTest, LaterStartShowsTheAppOpenAdvertAfterTheRemoteWaitAndLoadsWhenItCloses) {
  struct Case {
    int timeLoadStartApp;
    double advertAfter;  // seconds after consent settles
  };
  // The expected 5.0 equals the two seconds an advert-free start takes plus the remote 3. For -1
  // the expected 7.0 equals the same two seconds plus 5, so a negative value does not shorten the
  // wait.
  for (Case c : {Case{3, 5.0}, Case{-1, 7.0}}) {
    SCOPED_TRACE(c.timeLoadStartApp);
    // The fixture has already run SetUp, so that world goes first, and the new one gets an empty
    // folder with nothing stored by the row before. SetUp leaves `remote` alone, but
    // SeedReturningPlayer overwrites both keys used here.
    TearDown();
    SetUp();
    SeedReturningPlayer(c.timeLoadStartApp);
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(consent().IsFormShowing());  // the stored decision holds

    EXPECT_NEAR(RunUntil([] { return net().IsCardShowing(); }, 10), c.advertAfter, 0.06);
    EXPECT_FALSE(InGame());
    Advance(1);
    EXPECT_FALSE(InGame()) << "the game waits for the advert";
    ASSERT_TRUE(net().CloseCard());
    EXPECT_GE(RunUntil(InGame, 1), 0);
    EXPECT_EQ(AppOpenShows(), 1);
  }
}

TEST_F(SplashTest, WithTheStartAdvertSwitchedOffTheGameLoadsAfterTwoSeconds) {
  // The 0 turns startapp_enable off. The 3 s wait is still configured, and the 2.0 s below shows
  // that it is then not added.
  SeedReturningPlayer(3, 0);
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_NEAR(RunUntil(InGame, 4), 2.0, 0.05);
  EXPECT_EQ(AppOpenShows(), 0);
}

TEST_F(SplashTest, RefusedConsentStillReachesTheGameWithNonPersonalisedAdvertsAndIsRemembered) {
  Start();
  Advance(0.2);
  ASSERT_TRUE(Press(sdk::LocalConsent::kDeclineButton));
  ASSERT_TRUE(Gdpr()->IsSettled());
  EXPECT_FALSE(sdk::Consent::Sdk().CanRequestAds());
  EXPECT_GE(RunUntil(InGame, 4), 0);
  Advance(3);  // the direct SDK's app-open and banner loads
  // An empty request list would let the loop below pass without checking anything. Refusing
  // consent changes the kind of advert asked for, not whether one is asked for.
  ASSERT_FALSE(net().Requests().empty());
  for (const auto& r : net().Requests()) {
    EXPECT_FALSE(r.personalised) << sdk::ToText(r.format);
  }

  // The next start keeps the decision: no form, the same mode.
  Relaunch();
  // The mode is static and could still hold the first run's value. Setting it to the opposite
  // proves that the second start restored it from the stored decision.
  AdsManager::consentMode = AdConsentMode::Personalised;
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(consent().IsFormShowing());
  EXPECT_EQ(AdsManager::consentMode, AdConsentMode::NonPersonalised);
  // This start counts as a later one, so an advert may hold the game back. The condition closes it
  // as a side effect, since RunUntil calls it before every frame.
  auto closeAdverts = [] {
    if (net().IsCardShowing()) net().CloseCard();
    return InGame();
  };
  EXPECT_GE(RunUntil(closeAdverts, 10), 0);
  ASSERT_FALSE(net().Requests().empty());
  for (const auto& r : net().Requests()) EXPECT_FALSE(r.personalised) << sdk::ToText(r.format);
}

TEST_F(SplashTest, ConsentServiceFailuresDoNotStopTheStart) {
  struct Case {
    const char* name;
    void (*arrange)(sdk::LocalConsent&);
  };
  const Case cases[] = {
      {"offline update", [](sdk::LocalConsent&) { DeviceServices::networkOverride = false; }},
      {"update error", [](sdk::LocalConsent& c) { c.SetUpdateError("service down"); }},
      {"form error", [](sdk::LocalConsent& c) { c.SetFormError("form failed to load"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Must come after SetUp, which resets the services, and before Start, which begins the consent
    // flow.
    c.arrange(consent());
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(consent().IsFormShowing());
    EXPECT_EQ(AdsManager::consentMode, AdConsentMode::NonPersonalised);
    EXPECT_NEAR(RunUntil(InGame, 4), 2.0, 0.05);
  }
}

TEST_F(SplashTest, RunLongObjectsSurviveIntoTheGameAndASecondAdManagerRemovesItself) {
  SeedReturningPlayer(3, 0);
  Start();
  // Taken while the splash is still up, so the comparison below shows that the same object lived
  // through the scene change and was not replaced by a new one.
  AdManager* ads = AdManager::Instance();
  ASSERT_TRUE(Settle());
  ASSERT_GE(RunUntil(InGame, 4), 0);
  Frame();

  EXPECT_EQ(Splash::Instance, nullptr);
  EXPECT_EQ(Gdpr(), nullptr);
  EXPECT_EQ(AdManager::Instance(), ads);
  EXPECT_NE(AdsManager::instance, nullptr);
  EXPECT_NE(RemoteConfigControl::instance, nullptr);
  EXPECT_NE(DeviReruvud::Instance, nullptr);
  EXPECT_NE(TrackerController::_instance, nullptr);
  EXPECT_NE(NotificationControl::instance, nullptr);
  ASSERT_NE(InternetConnectionManager::instance, nullptr);
  EXPECT_TRUE(InternetConnectionManager::instance->gameObject->activeInHierarchy());

  GameObject* second = GameObject::Create("AdManager");
  second->AddComponent<AdManager>();
  // The second manager gets one frame to notice the first and remove itself. After it, a search by
  // name must find the original object.
  Frame();
  EXPECT_TRUE(GameObject::FindAny("AdManager") == ads->gameObject);
  EXPECT_EQ(AdManager::Instance(), ads);
}

TEST_F(SplashTest, LoadingScreenShowsTheVersionAnimatedDotsAndFillsTheBar) {
  DeviceServices::appVersion = "2.4.1";
  SeedReturningPlayer(3);
  Start();
  ASSERT_TRUE(Settle());
  Splash* s = Splash::Instance;
  EXPECT_EQ(s->textVersion->text, "VERSION - 2.4.1");
  // One step every 0.4 s. Five entries cover the full cycle of four and its wrap back to one dot.
  const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."};
  for (const char* text : expected) {
    Advance(0.4);
    // `s` is a raw pointer into the splash scene, so this checks that the scene is still there
    // before the label is read through it.
    ASSERT_EQ(Splash::Instance, s);
    EXPECT_EQ(s->textLoading->text, text);
  }
  // The five dot checks used 5 * 0.4 = 2.0 s, so this advances 2.5 s, to 4.5 s after settling. The
  // bar is half full there and full at 5.0 s, when the advert is due for a remote value of 3.
  Advance(2.0 - 5 * 0.4 + 2.5);  // the first wait, then the first fill
  EXPECT_NEAR(s->fillLoading->fillAmount, 0.5f, 0.02f);
  Advance(0.5);
  EXPECT_NEAR(s->fillLoading->fillAmount, 1.f, 0.02f);
}

TEST(TextLoadingDots, CycleOneTwoThreeNone) {
  struct Case {
    const char* current;
    const char* next;
  };
  // The last row starts from a text that is not the base word at all, which also leads to one dot.
  for (Case c : {Case{"Wait", "Wait."}, Case{"Wait.", "Wait.."}, Case{"Wait..", "Wait..."}, Case{"Wait...", "Wait"},
                 Case{"", "Wait."}}) {
    EXPECT_EQ(TextLoading::NextDots(c.current, "Wait"), c.next) << c.current;
  }
}

}  // namespace
