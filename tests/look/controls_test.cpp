/*
 * Drives the running game through TestWorld to check which controls are offered and which messages
 * are on screen. Each test builds its own world, presses buttons or shows messages, and advances
 * the game's time before it looks at the result. The message test is one long sequence in which
 * each step relies on the message left by the step before.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/consent.hpp"
#include "sdk/event_sink.hpp"
#include "support/TestWorld.hpp"
#include "services/RateGame.hpp"
#include "ui/DeviReruvud.hpp"
#include "ui/UIManager.hpp"

// Controls that would do nothing are not offered.
TEST(Controls, RemoveAdsOnlyWhereSomethingCanSellIt) {
  for (bool store : {false, true}) {
    TestWorld::Setup s;
    // The game start is held back so that the purchase provider can be set first, after the world
    // is built and before the board appears.
    s.startGame = false;
    s.profileJson = R"({"level":12})";
    TestWorld world(s);
    DeviceServices::purchaseProvider = store;
    world.StartGame();
    world.WaitForBoard();
    EXPECT_EQ(world.IsActive("ButtonRemoveAds"), store) << "store " << store;
  }
}

TEST(Controls, LearnMoreOpensAPrivacyPageThatSaysWhatIsKeptAndWhere) {
  TestWorld::Setup s;
  s.startGame = false;
  TestWorld world(s);
  // The splash scene is loaded directly, since the consent form is expected there and not on the
  // board.
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Advance(0.5);
  ASSERT_TRUE(sdk::Consent::Local()->IsFormShowing());
  EXPECT_FALSE(world.IsActive("privacyPage"));
  ASSERT_TRUE(world.Press(sdk::LocalConsent::kLearnMoreButton));
  world.Advance(0.3);
  ASSERT_TRUE(world.IsActive("privacyPage"));
  GameObject* body = GameObject::Find("privacyPage")->transform.Find("panel")->Find("body")->gameObject;
  const std::string text = body->GetComponent<Text>()->text;
  const std::string events = sdk::EventSink::FilePath();
  ASSERT_FALSE(events.empty());
  // The event file's path is taken from the sink itself, so the page must name the real place and
  // not a fixed text.
  for (const std::string& fact : {events, std::string("consent_decision"), std::string("settings.json"),
                                  std::string("Location lookup"), std::string("country code"), std::string("never saved")})
    EXPECT_NE(text.find(fact), std::string::npos) << "the page does not mention " << fact << ":\n" << text;
  // Back returns to the form, still waiting for an answer.
  ASSERT_TRUE(world.Press("ButtonPrivacyBack"));
  EXPECT_FALSE(world.IsActive("privacyPage"));
  EXPECT_TRUE(sdk::Consent::Local()->IsFormShowing());
  // The press succeeds just when the form still takes an answer after the visit to the page.
  EXPECT_TRUE(world.Press(sdk::LocalConsent::kAcceptButton));
}

// One message on screen at a time: the same toast again restarts its time,
// and any new message (a toast, a floating text, the service text) takes
// the place of the one showing.
TEST(Controls, OneMessageAtATime) {
  TestWorld world;
  world.WaitForBoard();
  UIManager& ui = world.ui();
  DeviceServices::ShowToast("No video available right now");
  world.Advance(0.5);
  DeviceServices::ShowToast("No video available right now");
  ASSERT_EQ(DeviceServices::ActiveToasts().size(), 1u);
  // By now the first toast is toastSeconds + 0.3 old and the repeat toastSeconds - 0.2. One toast
  // still showing therefore proves that the time was restarted.
  world.Advance(DeviceServices::toastSeconds - 0.2);
  ASSERT_EQ(DeviceServices::ActiveToasts().size(), 1u) << "the repeated toast restarts its time";
  DeviceServices::ShowToast("Not enough diamonds");
  auto toasts = DeviceServices::ActiveToasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "Not enough diamonds");

  ui.ShowText("Undo is over", ui.MessageAnchor(), 0.8f);
  // A frame runs after each new message before the old one is checked.
  world.Frame();
  EXPECT_TRUE(DeviceServices::ActiveToasts().empty());
  EXPECT_EQ(ui.FloatingTexts(), std::vector<std::string>{"Undo is over"});
  ui.ShowText("Container Limited", ui.MessageAnchor(), 0.8f);
  world.Frame();
  EXPECT_EQ(ui.FloatingTexts(), std::vector<std::string>{"Container Limited"});
  // The service text is a lasting object, so it is judged by its alpha: above 0.9 while it shows,
  // and 0 once a toast has taken its place.
  Text* service = DeviReruvud::Ensure()->tempText;
  DeviReruvud::Ensure()->ShowText(RateGame::kThanks);
  world.Frame();
  EXPECT_TRUE(ui.FloatingTexts().empty());
  EXPECT_GT(service->color.a, 0.9f);
  DeviceServices::ShowToast("No video available right now");
  world.Frame();
  EXPECT_EQ(service->color.a, 0.f);
  EXPECT_EQ(DeviceServices::ActiveToasts().size(), 1u);
  // A message that ended by itself is no longer in the way of the next.
  world.Advance(DeviceServices::toastSeconds + 0.1);
  ui.ShowText("Undo is over", ui.MessageAnchor(), 0.8f);
  // Two seconds is well past the 0.8 given to the text, so it ends by itself, and the next message
  // must still appear.
  world.Advance(2);
  EXPECT_TRUE(ui.FloatingTexts().empty());
  ui.ShowText("Container Limited", ui.MessageAnchor(), 0.8f);
  world.Frame();
  EXPECT_EQ(ui.FloatingTexts(), std::vector<std::string>{"Container Limited"});
}
