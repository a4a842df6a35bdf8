#include <gtest/gtest.h>

#include "engine/clock.hpp"

#include <regex>
#include <set>

#include "analytics/AppEventTracker.hpp"
#include "analytics/FacebookEventManager.hpp"
#include "analytics/Milestones.hpp"
#include "analytics/TrackerController.hpp"
#include "analytics/sdk_fixture.hpp"
#include "profile/Constants.hpp"
#include "profile/Database.hpp"
#include "sdk/local_services.hpp"

using namespace tl_test;
using namespace Analytics;

namespace {
class ReportingTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    OpenAnalyticsGate();
    db = GameObject::Create("Database")->AddComponent<Database>();
    GameObject::Create("FacebookEventManager")->AddComponent<FacebookEventManager>();
    sdk::EventSink::Clear();
  }
  void ShowLevel(int shown) { db->database.level = shown - 1; }
  Database* db = nullptr;
};
}  // namespace

TEST_F(ReportingTest, LevelStatusValueRules) {
  struct Case {
    const char* what;
    LEVEL_ACTION action;
    bool hard;
    int currentLevelID;
    const char* actionName;
    const char* level;
    const char* step;
  } cases[] = {
      {"finishing normal level 7", LEVEL_ACTION::finish, false, 7, "finish_1", "7", "1"},
      {"finishing hard level 7", LEVEL_ACTION::finish, true, 7, "finish", "7", "2"},
      {"finishing level 3", LEVEL_ACTION::finish, false, 3, "finish", "7", "1"},
      {"finishing normal level 5", LEVEL_ACTION::finish, false, 5, "finish_1", "7", "1"},
      {"starting level 8", LEVEL_ACTION::start, false, 8, "start", "8", "1"},
      {"replaying a hard level", LEVEL_ACTION::replay, true, 8, "replay", "8", "2"},
  };
  ShowLevel(8);
  for (auto& c : cases) {
    sdk::EventSink::Clear();
    AppEventTracker::PushEvent_LevelStatus(c.action, LEVEL_RESULT::win, c.hard, 23, 61, 1, 2, c.currentLevelID);
    auto e = Events("analytics");
    ASSERT_EQ(e.size(), 1u) << c.what;
    EXPECT_EQ(e[0].name, "level_status");
    EXPECT_EQ(e[0].params.dump(), std::string(R"({"action_name":")") + c.actionName + R"(","level":")" + c.level +
                                      R"(","duration":"61","turn_play":"23","result":"win","booster_pillar":"1",)" +
                                      R"("booster_rollback":"2","step":")" + c.step + R"("})")
        << c.what;
  }
}

TEST_F(ReportingTest, LevelSpecialReportsTheShownLevelMinusOneOnFinish) {
  ShowLevel(11);
  AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION::finish, LEVEL_RESULT::win, 9, 30, 0, 1);
  AppEventTracker::PushEvent_LevelSpecial(LEVEL_SPECIAL_ACTION::decline, LEVEL_RESULT::none, 0, 0, 0, 0);
  auto e = Events("analytics");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].params["action_name"], "finish");
  EXPECT_EQ(e[0].params["level"], "10");
  EXPECT_EQ(e[1].params["action_name"], "decline");
  EXPECT_EQ(e[1].params["level"], "11");
}

TEST_F(ReportingTest, BuyingARollBackSendsBoosterGemAndClickInOrder) {
  ShowLevel(12);
  AppEventTracker::ReportBoosterBought(BOOSTER_TYPE::rollback, 7, 150, false);
  auto e = Events("analytics");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].name, "booster");
  EXPECT_EQ(e[0].params.dump(),
            R"({"booster_type":"rollback","position":"buy_more","cost":"150","amount":"7","action_name":"in",)"
            R"("receipt_type":"gem","level":"12","step":"1"})");
  EXPECT_EQ(e[1].name, "gem");
  EXPECT_EQ(e[1].params.dump(), R"({"position":"ingame_buy_booster_rollback","cost":"150","action_name":"out","level":"12"})");
  EXPECT_EQ(e[2].name, "click_button");
  EXPECT_EQ(e[2].params.dump(), R"({"position":"moreitem_buy","level":"12"})");

  sdk::EventSink::Clear();
  AppEventTracker::ReportBoosterBought(BOOSTER_TYPE::pillar, 3, 150, true);
  e = Events("analytics");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].params["step"], "2");
  EXPECT_EQ(e[1].params["position"], "ingame_buy_booster_pillar");
}

TEST_F(ReportingTest, UsingABoosterReportsItAsOut) {
  ShowLevel(4);
  AppEventTracker::ReportBoosterUsed(BOOSTER_TYPE::pillar, false);
  auto e = Events("analytics");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].params.dump(),
            R"({"booster_type":"pillar","position":"4","cost":"0","amount":"-1","action_name":"out",)"
            R"("receipt_type":"none","level":"4","step":"1"})");
}

TEST_F(ReportingTest, ItemGemAndClickBuilders) {
  ShowLevel(20);
  AppEventTracker::PushEvent_UnlockItem(ITEM_TYPE::theme, 5, 300);
  AppEventTracker::PushEvent_SelectItem(ITEM_TYPE::skin, 2, SELECT_ACTION::use);
  AppEventTracker::PushEvent_Gem(true, 40, "shop_ads");
  AppEventTracker::PushEvent_ClickButton("win_next");
  auto e = Events("analytics");
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].params.dump(), R"({"item_type":"theme","item_id":"5","unlock_type":"gem","cost":"300","level":"20"})");
  EXPECT_EQ(e[1].params.dump(), R"({"item_type":"skin","item_id":"2","action_name":"use","level":"20"})");
  EXPECT_EQ(e[2].params.dump(), R"({"position":"shop_ads","cost":"40","action_name":"in","level":"20"})");
  EXPECT_EQ(e[3].params.dump(), R"({"position":"win_next","level":"20"})");
}

TEST_F(ReportingTest, WithoutAProfileTheLevelIsLeftOut) {
  GameObject::Destroy(db->gameObject);
  Frame();
  sdk::EventSink::Clear();
  AppEventTracker::PushEvent_ClickButton("rate_close");
  auto e = Events("analytics");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].params.dump(), R"({"position":"rate_close"})");
}

TEST_F(ReportingTest, MilestonesGoAnalyticsAttributionSocialEachWithItsOwnToken) {
  Milestones::Report(ML_EVENT_TYPE::play_level_30);
  Milestones::Report("play_level_fist_session_30", {MilestoneAnalytics::Direct});
  auto tokenA = *AttributionTokens::Find("play_level_30");
  auto tokenB = *AttributionTokens::Find("play_level_fist_session_30");
  EXPECT_NE(tokenA, tokenB);
  EXPECT_EQ(Names(), (std::vector<std::string>{"analytics:play_level_30", "attribution:" + tokenA,
                                               "social:play_level_30", "analytics:play_level_fist_session_30",
                                               "attribution:" + tokenB, "social:play_level_fist_session_30"}));
  for (auto& e : Events("social")) EXPECT_FALSE(e.value.has_value());
}

TEST_F(ReportingTest, MilestoneChannelsCanBeLeftOut) {
  TrackerController::Instance();
  RemoteConfigControl::instance->isFirebaseInitialized = false;
  Milestones::Report(ML_EVENT_TYPE::fs_level_win_5, {MilestoneAnalytics::Milestone, true, false});
  Milestones::Report("fs_level_up_24_s1", {MilestoneAnalytics::Gated});  // analytics dropped: not up yet
  Milestones::Attribution(AttributionTokens::LevelWin(40));
  Milestones::Report(ML_EVENT_TYPE::fs_force_ad_success_3, {MilestoneAnalytics::Milestone, true, true, 0.5f});
  EXPECT_EQ(Names(), (std::vector<std::string>{
                         "analytics:fs_level_win_5", "attribution:" + *AttributionTokens::Find("fs_level_win_5"),
                         "attribution:" + *AttributionTokens::Find("fs_level_up_24_s1"), "social:fs_level_up_24_s1",
                         "attribution:" + *AttributionTokens::Find("level_win_40"),
                         "analytics:fs_force_ad_success_3",
                         "attribution:" + *AttributionTokens::Find("fs_force_ad_success_3"),
                         "social:fs_force_ad_success_3"}));
  EXPECT_EQ(Events("social").back().value, 0.5);
}

TEST_F(ReportingTest, RevenueAttributionCarriesItsAmount) {
  Milestones::AttributionRevenue(AttributionTokens::RevenueThreshold, 0.012, "USD");
  auto e = Events("attribution");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, *AttributionTokens::Find("ad_revenue_threshold"));
  EXPECT_EQ(e[0].params.dump(), R"({"revenue":0.012,"currency":"USD"})");
  EXPECT_EQ(e[0].value, 0.012);
}

TEST_F(ReportingTest, SocialValueOnlyWhenPositive) {
  FacebookEventManager::LogEventFacebook("show_full_ad", 0);
  FacebookEventManager::LogEventFacebook("fs_force_ad_success_3", 0.37f);
  auto e = Events("social");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_FALSE(e[0].value.has_value());
  EXPECT_EQ(e[1].value, static_cast<double>(0.37f));
}

TEST_F(ReportingTest, SocialSessionIsRetriedOnReturnFromPause) {
  Engine::Reset();
  sdk::Services::ResetForTests();
  auto* social = sdk::Services::LocalSocialSdk();
  social->SetInitFails(true);
  LogRecorder log;
  auto* fb = GameObject::Create("FacebookEventManager")->AddComponent<FacebookEventManager>();
  EXPECT_EQ(FacebookEventManager::instance, fb);
  EXPECT_TRUE(log.Has("WARNING", "failed to initialize"));
  FacebookEventManager::LogEventFacebook("play_level_4", 0);
  EXPECT_TRUE(Events("social").empty());

  social->SetInitFails(false);
  Engine::SetPaused(true);
  EXPECT_FALSE(social->IsInitialized());
  Engine::SetPaused(false);
  EXPECT_TRUE(social->IsInitialized());
  EXPECT_EQ(social->ActivationCount(), 1);
  Engine::SetPaused(false);  // every return activates again
  EXPECT_EQ(social->ActivationCount(), 2);
  FacebookEventManager::LogEventFacebook("play_level_4", 0);
  EXPECT_EQ(Names("social"), (std::vector<std::string>{"activate_app", "activate_app", "play_level_4"}));
}

TEST_F(ReportingTest, EveryMilestoneHasItsOwnWellFormedToken) {
  const auto& milestones = AttributionTokens::Milestones();
  // Level set-up 10 + 21, level wins 4 + 6 + 5 + 7, sessions 5, interstitials 14, rewards 24, threshold 1.
  EXPECT_EQ(milestones.size(), 97u);
  std::set<std::string> names(milestones.begin(), milestones.end());
  EXPECT_EQ(names.size(), milestones.size());
  std::set<std::string> tokens;
  std::regex shape("[a-z0-9]{6}");
  for (auto& m : milestones) {
    auto token = AttributionTokens::Find(m);
    ASSERT_TRUE(token.has_value()) << m;
    EXPECT_TRUE(std::regex_match(*token, shape)) << m;
    tokens.insert(*token);
  }
  EXPECT_EQ(tokens.size(), milestones.size());
  for (auto& [name, token] : sdk::BuildSettings::Find("/attribution_tokens")->items())
    EXPECT_TRUE(names.count(name)) << "token for an unknown milestone: " << name;
}

TEST_F(ReportingTest, BadOrMissingTokensAreLoggedAndNothingIsSent) {
  auto settings = sdk::BuildSettings::Root();
  settings["attribution_tokens"]["play_level_4"] = "BAD!";
  settings["attribution_tokens"].erase("play_level_10");
  sdk::BuildSettings::SetForTests(settings);
  LogRecorder log;
  Milestones::Attribution("play_level_4");
  Milestones::Attribution("play_level_10");
  EXPECT_TRUE(Events("attribution").empty());
  EXPECT_TRUE(log.Has("ERROR", "play_level_4"));
  EXPECT_TRUE(log.Has("WARNING", "play_level_10"));
}

TEST_F(ReportingTest, EventSinkWritesOneLinePerEventAndReadsNewOnes) {
  Frame();
  Tracker::LogEventDirect("paid_ad_impression_3", {{"currency", "usd"}, {"value", 0.5}});
  sdk::Services::Attribution().TrackAdRevenue({"applovin_max_sdk", 0.5, "usd", "AppLovin", std::nullopt, "inter"});
  auto first = sdk::EventSink::TakeNew();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(sdk::EventSink::TakeNew().empty());
  Tracker::LogEvent_ScreenView("Popup Free Gem");
  EXPECT_EQ(sdk::EventSink::TakeNew().size(), 1u);

  std::string text = ReadFile(dir / "events.jsonl");
  std::vector<std::string> lines;
  for (size_t s = 0, e; (e = text.find('\n', s)) != std::string::npos; s = e + 1) lines.push_back(text.substr(s, e - s));
  ASSERT_GE(lines.size(), 3u);
  std::string last3 = lines[lines.size() - 3];
  // The wall-clock time with its offset and the run id close every line.
  const std::string tail = R"(,"time":")" + Clock::FormatIsoLocalOffset(Clock::Now()) + R"(","run":")" +
                           sdk::EventSink::RunId() + R"("})";
  EXPECT_EQ(last3, R"({"t":0.02,"channel":"analytics","name":"paid_ad_impression_3",)"
                   R"("params":{"currency":"usd","value":0.5})" + tail);
  EXPECT_EQ(lines[lines.size() - 2],
            R"({"t":0.02,"channel":"ad_revenue","name":"applovin_max_sdk",)"
            R"("params":{"revenue":0.5,"currency":"usd","network":"AppLovin","placement":"inter"},"value":0.5)" + tail);
  EXPECT_EQ(sdk::EventSink::RunId().size(), 16u);
  EXPECT_EQ(lines.back().find(R"({"t":)"), 0u);
  EXPECT_NE(lines.back().find(R"("channel":"screen_view")"), std::string::npos);
}

TEST_F(ReportingTest, EventSinkKeepsOnlyTheLatestEventsInMemoryAndWritesEveryOne) {
  sdk::EventSink::TakeNew();
  const size_t kept = sdk::EventSink::kEventsKept;
  const size_t sent = 20 * kept;
  for (size_t i = 0; i < sent; ++i)
    sdk::EventSink::Record("analytics", "e" + std::to_string(i), {{"i", i}, {"pad", std::string(200, 'x')}});
  ASSERT_EQ(sdk::EventSink::All().size(), kept);
  EXPECT_EQ(sdk::EventSink::All().front().name, "e" + std::to_string(sent - kept));
  EXPECT_EQ(sdk::EventSink::All().back().name, "e" + std::to_string(sent - 1));

  // The console reads the latest window, then only what came after it.
  auto fresh = sdk::EventSink::TakeNew();
  ASSERT_EQ(fresh.size(), kept);
  EXPECT_EQ(fresh.back().name, "e" + std::to_string(sent - 1));
  sdk::EventSink::Record("analytics", "later");
  fresh = sdk::EventSink::TakeNew();
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].name, "later");
  EXPECT_EQ(sdk::EventSink::All().size(), kept);

  std::string text = ReadFile(dir / "events.jsonl");
  size_t lines = 0, named = 0;
  for (size_t s = 0, e; (e = text.find('\n', s)) != std::string::npos; s = e + 1) {
    ++lines;
    named += text.substr(s, e - s).find(R"("name":"e0",)") != std::string::npos;
  }
  EXPECT_GE(lines, sent + 1);
  EXPECT_EQ(named, 1u);
}
