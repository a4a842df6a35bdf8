/*
 * Drives the rating prompt through its star and close buttons and checks what follows: stars lit,
 * clicks logged, the rated flag, the review launch or the store page. The fixture builds the
 * service screens on top of ServicesWorld and opens the prompt, so each test starts with it
 * showing. Outcomes arrive on timers, so the tests step frames with Advance and look just before
 * and after a deadline.
 */
#include "ui/DeviReruvud.hpp"
#include "engine/ui/text.hpp"
#include "scenes/ScreensServices.hpp"
#include "services/RateGame.hpp"
#include "services_world.hpp"

namespace {

class RatingTest : public ServicesWorld {
 protected:
  // The order matters: the base SetUp resets the instances, so the remote config and the screens
  // are created after it, and RateGame::instance is read only once the screens exist.
  void SetUp() override {
    ServicesWorld::SetUp();
    ReadyRemoteConfig();
    Scenes::BuildServiceScreens();
    rate = RateGame::instance;
    ASSERT_NE(rate, nullptr);
    RateGame::ShowRating();
    Frame();
  }
  static bool Open() { return GameObject::Find("PopupRating") != nullptr; }
  static std::vector<std::string> Clicks() {
    std::vector<std::string> out;
    // A click event without a position is kept as an empty string, so an unexpected click still
    // breaks an exact comparison.
    for (const auto& e : sdk::EventSink::All())
      if (e.name == "click_button") out.push_back(e.params.value("position", std::string()));
    return out;
  }
  // Gives an empty string when there is no instance or no text object, so a check that the thanks
  // are not shown also holds when nothing floats.
  static std::string FloatingText() {
    auto* d = DeviReruvud::Instance;
    return d && d->tempText ? d->tempText->text : "";
  }
  const std::string storeUrl = "market://details?id=com.quillbeam.puzzlegames.hueloop";
  RateGame* rate = nullptr;
};

TEST_F(RatingTest, OpensWithEveryStarUnlitAndReportsTheScreen) {
  ASSERT_TRUE(Open());
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(rate->IsStarLit(i)) << i;
  bool viewed = false;
  // The parameters are searched as dumped text, so the popup's name counts under whichever key it
  // was sent.
  for (const auto& e : sdk::EventSink::All())
    if (e.channel == "screen_view" || e.name == "screen_view") viewed = viewed || e.params.dump().find("PopupRating") != std::string::npos;
  EXPECT_TRUE(viewed);
}

TEST_F(RatingTest, ThreeStarsCloseThePromptWithoutMarkingThePlayerRated) {
  ASSERT_TRUE(Press("ButtonStar3"));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(rate->IsStarLit(i), i <= 3) << i;
  EXPECT_EQ(Clicks(), std::vector<std::string>{"rate_3"});
  // The prompt must still be open at 0.4 s and gone by 0.6 s, which leaves the player time to see
  // the lit stars.
  Advance(0.4);
  EXPECT_TRUE(Open());
  Advance(0.2);
  EXPECT_FALSE(Open());
  Advance(2);
  EXPECT_FALSE(RateGame::IsRated());
  EXPECT_EQ(sdk::LocalReview::Settings().requests, 0);

  RateGame::ShowRating();  // next time every star starts unlit again
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(rate->IsStarLit(i)) << i;
}

TEST_F(RatingTest, FiveStarsMarkRatedShowTheReviewAndThankThePlayer) {
  ASSERT_TRUE(Press("ButtonStar5"));
  Advance(0.5);
  EXPECT_TRUE(RateGame::IsRated());
  EXPECT_FALSE(Open());
  Advance(0.1);
  EXPECT_EQ(sdk::LocalReview::Settings().launches, 1);
  EXPECT_NE(FloatingText(), RateGame::kThanks);
  Advance(1.0);
  EXPECT_EQ(FloatingText(), RateGame::kThanks);
  EXPECT_TRUE(DeviceServices::openedUrls.empty());
}

TEST_F(RatingTest, AFailingReviewOpensTheStorePage) {
  for (bool failRequest : {true, false}) {
    SCOPED_TRACE(failRequest ? "request fails" : "launch fails");
    // The fixture has already been set up once, so each pass tears it down and starts over; SetUp
    // also fetches the new RateGame. The second pass can expect exactly one opened URL only
    // because the first one's is gone.
    TearDown();
    SetUp();
    sdk::LocalReview::Settings().failRequest = failRequest;
    sdk::LocalReview::Settings().failLaunch = !failRequest;
    ASSERT_TRUE(Press("ButtonStar5"));
    Advance(0.7);
    ASSERT_EQ(DeviceServices::openedUrls, std::vector<std::string>{storeUrl});
    EXPECT_TRUE(RateGame::IsRated());
    EXPECT_FALSE(Open());
    EXPECT_EQ(sdk::LocalReview::Settings().launches, 0);
    // Nothing here opens market:// links: the player is told so.
    ASSERT_FALSE(DeviceServices::ActiveToasts().empty());
    Advance(1.5);
    EXPECT_NE(FloatingText(), RateGame::kThanks);
  }
}

TEST_F(RatingTest, TheCloseButtonLeavesThePromptForTheNextRateLevel) {
  ASSERT_TRUE(Press("ButtonCloseRating"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(Clicks(), std::vector<std::string>{"rate_close"});
  EXPECT_FALSE(RateGame::IsRated());
}

}  // namespace
