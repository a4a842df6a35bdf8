#include "ads/AdConsole.hpp"
#include "ads_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "ui/CanvasScalerMatch.hpp"

namespace ads_test {
namespace {

using sdk::AdFormat;
using sdk::AdMode;

class LocalAdNetworkTest : public AdsFixture {
 protected:
  static std::string TextOf(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  static std::string Console(const std::string& line) {
    std::istringstream in(line);
    std::string error;
    AdConsole::Run(in, error);
    return error;
  }
};

TEST_F(LocalAdNetworkTest, CardShowsAdvertisementCountdownAndAWorkingCloseButton) {
  AdManager* m = StartAdManager();
  int success = 0;
  m->ShowRewardedAd([&success] { ++success; }, AdPlacements::RA_END_GAME);
  Advance(1.1);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_EQ(TextOf("AdTitle"), "Advertisement");
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 8 s");
  Advance(3);
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5 s");
  Advance(5.1);
  EXPECT_NE(TextOf("AdCountdown").find("Reward earned"), std::string::npos);
  GameObject* close = GameObject::Find(sdk::LocalAdNetwork::kCloseButtonName);
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(Button::IsClickable(close));
  close->GetComponent<Button>()->Click();
  EXPECT_FALSE(net().IsCardShowing());
  Advance(0.1);
  EXPECT_EQ(GameObject::Find("AdCard"), nullptr);
  Advance(0.2);
  EXPECT_EQ(success, 1);
}

TEST_F(LocalAdNetworkTest, CallbacksArriveThroughTheDispatcher) {
  AdManager* m = StartAdManager();
  int closed = 0;
  m->ShowInterstitialAd([&closed] { ++closed; }, AdPlacements::FULL_NEXT_LEVEL);
  Advance(1.2);
  net().CloseCard();
  EXPECT_EQ(closed, 0);  // not from inside the tap
  EXPECT_GT(Dispatcher::Pending(), 0u);
  Frame();
  EXPECT_EQ(closed, 1);
}

TEST_F(LocalAdNetworkTest, CardCoversTheGameAndPausesIt) {
  GameObject::Create("Probe")->AddComponent<PauseProbe>();
  auto* probe = FindObjectOfType<PauseProbe>();
  AdManager* m = StartAdManager();
  m->ShowInterstitialAd([] {}, AdPlacements::FULL_NEXT_LEVEL);
  Advance(1.2);
  ASSERT_TRUE(net().IsCardShowing());
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  auto* root = GameObject::FindAny(sdk::LocalAdNetwork::kRootName);
  ASSERT_NE(root, nullptr);
  EXPECT_GT(root->uiOrder, DeviReruvud::kUiOrder);
  net().CloseCard();
  Advance(0.1);
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdNetworkTest, BannerIsAStripAlongTheBottom) {
  AdsManager::Instance()->LoadAdmod();
  Advance(3.5);
  GameObject* strip = GameObject::Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  auto* rt = RectTransform::Of(strip);
  EXPECT_EQ(rt->sizeDelta.y, sdk::LocalAdNetwork::kBannerHeight);
  EXPECT_EQ(rt->anchoredPosition.y, 0.f);
  AdsManager::Instance()->SetBannerAdVisibility(false);
  Advance(0.1);
  EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

// The game keeps kBannerHeight units of its own canvas free at the bottom; on
// every window shape the strip is exactly that high, never its width share.
TEST_F(LocalAdNetworkTest, BannerKeepsTheGameCanvasHeightOnEveryWindow) {
  GameObject* game = GameObject::Create("gameCanvas");
  auto* scaler = game->AddComponent<CanvasScaler>();
  auto* match = CanvasScalerMatch::Attach(game);
  net().SetOverlayAspect(CanvasScalerMatch::kSquareAspect);  // as the game's start does
  AdsManager::Instance()->LoadAdmod();
  Advance(3.5);
  // 600 x 1000 lies between the reference aspect and the game's height-match aspect.
  for (Vec2 screen : {Vec2{540, 960}, Vec2{420, 1000}, Vec2{600, 1000}, Vec2{1080, 2400}, Vec2{900, 700}, Vec2{1920, 1080}}) {
    Engine::SetScreenSize(screen);
    match->Apply(screen);
    Advance(0.1);
    GameObject* strip = GameObject::Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    const Rect r = RectTransform::Of(strip)->GetScreenRect();
    const float reserved = sdk::LocalAdNetwork::kBannerHeight * Canvas::Compute(screen, {1080, 1920}, scaler->matchWidthOrHeight).scale;
    const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    EXPECT_NEAR(r.h, reserved, 0.5f) << where;
    EXPECT_NEAR(r.y + r.h, screen.y, 0.5f) << where;
    EXPECT_NEAR(net().AnchoredAdaptiveBannerSize(sdk::ScreenOrientation::Landscape, int(screen.x)).height, reserved, 1.f) << where;
  }
}

TEST_F(LocalAdNetworkTest, ConsoleSetsModesClosesTheCardAndRejectsBadInput) {
  EXPECT_EQ(Console("interstitial fail_load"), "");
  EXPECT_EQ(net().Mode(AdFormat::Interstitial), AdMode::FailLoad);
  EXPECT_EQ(Console("appopen close_early"), "");
  EXPECT_EQ(net().Mode(AdFormat::AppOpen), AdMode::CloseEarly);
  EXPECT_EQ(Console("banner none"), "");
  EXPECT_EQ(net().Mode(AdFormat::Banner), AdMode::None);
  EXPECT_EQ(Console("rewarded fail_show"), "");
  EXPECT_EQ(net().Mode(AdFormat::Rewarded), AdMode::FailShow);
  EXPECT_NE(Console("video ready"), "");
  EXPECT_NE(Console("rewarded sometimes"), "");
  EXPECT_NE(Console("close"), "");  // no card

  net().SetMode(AdFormat::Interstitial, AdMode::Ready);
  AdManager* m = StartAdManager();
  int closed = 0;
  m->ShowInterstitialAd([&closed] { ++closed; }, AdPlacements::FULL_NEXT_LEVEL);
  Advance(1.2);
  EXPECT_EQ(Console("close"), "");
  Advance(0.1);
  EXPECT_EQ(closed, 1);
}

TEST_F(LocalAdNetworkTest, ConsoleSetsTheInstallCampaign) {
  EXPECT_EQ(Console("campaign Rough Launch"), "");
  std::optional<sdk::InstallAttribution> got;
  sdk::Services::Attribution().GetAttribution([&got](const auto& a) { got = a; });
  Advance(0.1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->campaign, "Rough Launch");
  EXPECT_EQ(Console("campaign none"), "");
  bool answered = false;
  sdk::Services::Attribution().GetAttribution([&](const auto& a) {
    answered = true;
    got = a;
  });
  Advance(0.1);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(got);
  EXPECT_NE(Console("campaign"), "");
}

TEST_F(LocalAdNetworkTest, RequestsCarryTheConsentMode) {
  AdsManager::SetConsentMode(AdConsentMode::NonPersonalised);
  AdsManager::Instance()->LoadBannerAdNoneDelay();
  AdsManager::SetConsentMode(AdConsentMode::Personalised);
  AdsManager::Instance()->LoadBannerAdNoneDelay();
  ASSERT_EQ(net().Requests().size(), 2u);
  EXPECT_FALSE(net().Requests()[0].personalised);
  EXPECT_TRUE(net().Requests()[1].personalised);
}

// A long session requests adverts thousands of times: the network keeps the
// latest records for tests and the console, not all of them.
TEST_F(LocalAdNetworkTest, KeepsOnlyTheLatestRequestsAndHistory) {
  const size_t kept = sdk::LocalAdNetwork::kRecordsKept;
  AdsManager::SetConsentMode(AdConsentMode::NonPersonalised);
  for (size_t i = 0; i < 2 * kept; ++i) AdsManager::Instance()->LoadBannerAdNoneDelay();
  AdsManager::SetConsentMode(AdConsentMode::Personalised);
  AdsManager::Instance()->LoadBannerAdNoneDelay();
  ASSERT_EQ(net().Requests().size(), kept);
  EXPECT_TRUE(net().Requests().back().personalised) << "the newest request stays";
  EXPECT_FALSE(net().Requests().front().personalised);
  ASSERT_EQ(net().History().size(), kept);
  EXPECT_EQ(net().History().back().what, "load_request");
  net().ClearHistory();
  EXPECT_TRUE(net().Requests().empty());
  EXPECT_TRUE(net().History().empty());
}

}  // namespace
}  // namespace ads_test
