#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/consent.hpp"
#include "sdk/event_sink.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

// Controls that would do nothing are not offered.
TEST(Controls, RemoveAdsOnlyWhereSomethingCanSellIt) {
  for (bool store : {false, true}) {
    TestWorld::Setup s;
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
  for (const std::string& fact : {events, std::string("consent_decision"), std::string("settings.json"),
                                  std::string("Location lookup"), std::string("country code"), std::string("never saved")})
    EXPECT_NE(text.find(fact), std::string::npos) << "the page does not mention " << fact << ":\n" << text;
  // Back returns to the form, still waiting for an answer.
  ASSERT_TRUE(world.Press("ButtonPrivacyBack"));
  EXPECT_FALSE(world.IsActive("privacyPage"));
  EXPECT_TRUE(sdk::Consent::Local()->IsFormShowing());
  EXPECT_TRUE(world.Press(sdk::LocalConsent::kAcceptButton));
}

TEST(Controls, OneToastOfAKindAtATime) {
  TestWorld world;
  DeviceServices::ShowToast("No video available right now");
  world.Advance(0.5);
  DeviceServices::ShowToast("No video available right now");
  DeviceServices::ShowToast("Not enough diamonds");
  auto toasts = DeviceServices::ActiveToasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].text, "No video available right now");
  world.Advance(DeviceServices::toastSeconds - 0.2);
  EXPECT_EQ(DeviceServices::ActiveToasts().size(), 2u) << "the repeated toast restarts its time";
}
