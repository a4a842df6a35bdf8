#include "ads_fixture.hpp"
#include "engine/scene.hpp"

namespace ads_test {
namespace {

struct Solo : SingletonComponent<Solo> {
  int awakes = 0;
  void Awake() override {
    SingletonComponent::Awake();
    ++awakes;
  }
};

class SingletonTest : public AdsFixture {};

TEST_F(SingletonTest, InstanceMadeOnDemandOnAnObjectNamedAfterTheType) {
  EXPECT_EQ(FindObjectOfType<AdManager>(), nullptr);
  AdManager* m = AdManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject->name, "AdManager");
  EXPECT_TRUE(m->gameObject->dontDestroyOnLoad());
  EXPECT_TRUE(AdManager::IsInstanceExisting());
  EXPECT_EQ(AdManager::Instance(), m);
  EXPECT_EQ(AdsManager::Instance()->gameObject->name, "AdsManager");
}

TEST_F(SingletonTest, InstanceFindsTheOneInTheScene) {
  GameObject* go = GameObject::Create("Holder");
  go->SetActive(false);  // not yet created: found, not registered by Awake
  Solo* placed = go->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), placed);
  EXPECT_TRUE(go->dontDestroyOnLoad());
  go->SetActive(true);  // its creation step keeps it as the instance
  EXPECT_EQ(Solo::Instance(), placed);
  EXPECT_FALSE(go->isDestroyed());
}

TEST_F(SingletonTest, SecondAdManagerDestroysItsObject) {
  AdManager* first = AdManager::Instance();
  GameObject* later = GameObject::Create("LaterScene");
  AdManager* second = later->AddComponent<AdManager>();
  EXPECT_NE(second, first);
  EXPECT_TRUE(later->isDestroyed());
  Advance(kFrame);
  EXPECT_EQ(GameObject::FindAny("LaterScene"), nullptr);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_TRUE(AdManager::IsInstanceExisting());  // the duplicate's end leaves the real one counted
}

TEST_F(SingletonTest, SurvivesSceneLoadsAndIsRemadeAfterDestruction) {
  SceneManager::Register(7, "Empty", [] {});
  AdManager* m = AdManager::Instance();
  GameObject::Create("SceneOnly");
  SceneManager::LoadSceneNow(7);
  Advance(kFrame);
  EXPECT_EQ(GameObject::FindAny("SceneOnly"), nullptr);
  EXPECT_EQ(AdManager::Instance(), m);
  EXPECT_FALSE(m->gameObject->isDestroyed());

  GameObject::Destroy(m->gameObject);
  Advance(kFrame);
  EXPECT_FALSE(AdManager::IsInstanceExisting());
  AdManager* again = AdManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->gameObject->isDestroyed());
  EXPECT_TRUE(AdManager::IsInstanceExisting());
}

}  // namespace
}  // namespace ads_test
