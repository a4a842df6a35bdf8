/*
 * Sends analytics through Tracker and reads back what reached the local event sink, checking
 * channel, name and exact parameters. ServiceTest prepares the services before each test, and
 * Events() and Names() then list the events in sink order, which is why the tests pick them by
 * index. Typed records arrive only while the remote configuration reports itself initialized, so
 * tests that expect them call OpenAnalyticsGate() first. The two plain TEST cases need no services
 * and check the enum tables that link names to numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "analytics/Analytics.hpp"
#include "analytics/MlEventType.hpp"
#include "analytics/TrackerController.hpp"
#include "analytics/sdk_fixture.hpp"
#include "sdk/local_services.hpp"

using namespace tl_test;
using namespace Analytics;

namespace {
class TrackerTest : public ServiceTest {};

// ordered_json iterates in insertion order, so the result shows the order in which the parameters
// were written; the default json type would sort them by key.
std::vector<std::string> Keys(const nlohmann::ordered_json& params) {
  std::vector<std::string> out;
  for (auto& [k, v] : params.items()) out.push_back(k);
  return out;
}
}  // namespace

TEST_F(TrackerTest, NoneValuesAreLeftOutAndTheRestKeepTheirOrder) {
  OpenAnalyticsGate();
  // Any member not assigned here must be absent from the dump below. Comparing the whole dump
  // checks the omission and the order at once.
  Feature_AD_STATUS ad;
  ad.status_result = AD_RESULT::_succeed;
  ad.status_internet = AD_INTERNET::_yes;
  ad.status_Ad_position = "full_next_level";
  Tracker::LogEvent(ad);

  Feature_LOSE_POPUP lose;
  lose.time_show = "41";
  lose.turn_show = "17";
  lose.level = "9";
  Tracker::LogEvent(lose);

  auto events = Events("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "ad_status");
  EXPECT_EQ(events[0].params.dump(),
            R"({"status_result":"_succeed","status_internet":"_yes","status_Ad_position":"full_next_level"})");
  EXPECT_EQ(events[1].name, "lose_popup");
  EXPECT_EQ(Keys(events[1].params), (std::vector<std::string>{"time_show", "turn_show", "level"}));
}

TEST_F(TrackerTest, MissingMembersAreSkippedAndLaterOnesFollowInOrder) {
  OpenAnalyticsGate();
  Feature_LEVEL_STATUS e;
  e.action_name = "start";
  e.level = "3";
  e.turn_play = "0";  // duration left without a value
  e.booster_rollback = "1";
  e.step = "1";
  Tracker::LogEvent(e);

  Feature_CLICK_BUTTON click;  // only the event name: still sent
  Tracker::LogEvent(click);

  auto events = Events("analytics");
  ASSERT_EQ(events.size(), 2u);
  // result was never assigned and still goes out as "none", while the unassigned duration is
  // missing, so not every unset member is dropped.
  EXPECT_EQ(events[0].params.dump(),
            R"({"action_name":"start","level":"3","turn_play":"0","result":"none","booster_rollback":"1","step":"1"})");
  EXPECT_EQ(events[1].name, "click_button");
  EXPECT_TRUE(events[1].params.empty());
}

TEST_F(TrackerTest, EveryRecordIsNamedByItsFirstMember) {
  OpenAnalyticsGate();
  // Blank records are enough, because the event name comes with the record and needs no assigned
  // value.
  Tracker::LogEvent(Feature_LEVEL_SPECIAL_STATUS{});
  Tracker::LogEvent(Feature_UNLOCK_ITEM{});
  Tracker::LogEvent(Feature_SELECT_ITEM{});
  Tracker::LogEvent(Feature_BOOSTER{});
  Tracker::LogEvent(Feature_GEM{});
  auto names = Names("analytics");
  EXPECT_EQ(names, (std::vector<std::string>{"level_special", "unlock_item", "select_item", "booster", "gem"}));
  // Index 3 is the booster event, fourth in the order sent above. Even a blank one carries these
  // two keys.
  EXPECT_EQ(Keys(Events("analytics")[3].params), (std::vector<std::string>{"booster_type", "receipt_type"}));
}

TEST_F(TrackerTest, TypedEventsAndUserPropertiesWaitForTheRemoteConfiguration) {
  // No RemoteConfigControl exists yet. Of these five calls the typed event, the user property and
  // LogEventFirebase leave no trace in the sink; the ML event and the screen view get through.
  Tracker::LogEvent(Feature_CLICK_BUTTON{});
  Tracker::SetUserProperties(USER_PROPERTIES_TYPE::unlock_level, "4");
  Tracker::LogEventFirebase("OnRewardedAdClosed");
  Tracker::LogEventML(ML_EVENT_TYPE::fs_level_win_5);
  Tracker::LogEvent_ScreenView("Main Screen");
  EXPECT_EQ(Names(), (std::vector<std::string>{"analytics:fs_level_win_5", "screen_view:screen_view"}));
  auto screen = Events("screen_view")[0];
  EXPECT_EQ(screen.params.dump(), R"({"screen_name":"Main Screen","screen_class":"TintloopEngine"})");

  auto* rc = OpenAnalyticsGate();
  // The object now exists but its flag is down, which must block just like a missing object: the
  // count stays at the two events from before.
  rc->isFirebaseInitialized = false;
  Tracker::LogEvent(Feature_CLICK_BUTTON{});
  EXPECT_EQ(Events().size(), 2u);
  rc->isFirebaseInitialized = true;
  Tracker::LogEvent(Feature_CLICK_BUTTON{});
  Tracker::SetUserProperties(USER_PROPERTIES_TYPE::render_type, "2");
  Tracker::LogEventFirebase("OnRewardedAdClosed");
  auto names = Names();
  // Skipping the first two leaves what arrived after the flag went up. One click_button here,
  // though three were logged, shows that blocked events are discarded and not held for later.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()),
            (std::vector<std::string>{"analytics:click_button", "user_property:render_type",
                                      "analytics:OnRewardedAdClosed"}));
  EXPECT_EQ(Events("user_property")[0].params["value"], "2");
}

TEST_F(TrackerTest, OneLoggerPerRunMadeOnDemandAndKeptAcrossLoads) {
  // Relies on the instance reset in SetUp; the Instance() call below then creates the logger on
  // first use.
  EXPECT_EQ(TrackerController::_instance, nullptr);
  auto* made = TrackerController::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->gameObject->dontDestroyOnLoad());
  EXPECT_EQ(made->_null, "NONE");
  // Once the logger exists, the analytics service must already carry the device id as its user id.
  EXPECT_EQ(sdk::Services::LocalAnalyticsSdk()->UserId(), sdk::Services::DeviceId());
  EXPECT_EQ(sdk::Services::DeviceId().size(), 32u);

  // A second controller must give way: its object is already marked destroyed when AddComponent
  // returns, and Instance() still answers with the first.
  auto* dup = GameObject::Create("TrackerController")->AddComponent<TrackerController>();
  EXPECT_TRUE(dup->gameObject->isDestroyed());
  EXPECT_EQ(TrackerController::Instance(), made);
}

TEST(MlEventType, OneHundredThirtyOneNamesMatchTheirNumbers) {
  EXPECT_EQ(kMlEventTypeCount, 131);
  // Fixed points along the numbering. For example, session1_fullads_1 and session1_fullads_20 pin
  // 0 and 19, so session1_rewardads_1 must follow at 20. A name inserted in the middle shifts the
  // later numbers and fails here, even if names and numbers still convert both ways.
  struct Anchor {
    const char* name;
    int number;
  } anchors[] = {
      {"session1_fullads_1", 0},        {"session1_fullads_20", 19},     {"session1_rewardads_1", 20},
      {"session1_rewardads_10", 29},    {"day1_fullads_4", 30},          {"fs_level_up_24_s1", 31},
      {"fs_level_up_46_d0", 34},        {"fs_total_session_1", 35},      {"fs_total_session_10", 39},
      {"fs_force_ad_success_3", 40},    {"fs_reward_ad_success_7", 46},  {"fs_level_win_5", 47},
      {"fs_level_win_30", 52},          {"fs3_day_play_3", 53},          {"fs3_level_win_31_d3", 59},
      {"fs4_day_play_3", 60},           {"fs4_level_win_31_d3", 66},     {"play_level_fist_session_1", 67},
      {"play_level_fist_session_15", 81}, {"play_level_fist_session_30", 82}, {"play_level_fist_session_55", 87},
      {"inter_ad_10", 88},              {"inter_ad_70", 94},             {"reward_ad_5", 95},
      {"reward_ad_50", 102},            {"play_level_4", 103},           {"play_level_70", 112},
      {"show_full_ad", 113},            {"show_reward_ad_roll_back_x3", 118}, {"fs_level_win_90", 119},
      {"fs_level_win_150", 125},        {"fs_reward_ad_success_10", 126}, {"fs_reward_ad_success_30", 130},
  };
  for (auto& a : anchors) {
    EXPECT_STREQ(ToText(static_cast<ML_EVENT_TYPE>(a.number)), a.name);
    EXPECT_EQ(MlEventTypeFromName(a.name), static_cast<ML_EVENT_TYPE>(a.number));
  }
  std::set<std::string> names;
  // Covers the values between the anchors, 0 to 130. Both directions must agree, and the set would
  // fall short of 131 if two values shared a name.
  for (int i = 0; i < kMlEventTypeCount; ++i) {
    std::string n = ToText(static_cast<ML_EVENT_TYPE>(i));
    EXPECT_FALSE(n.empty());
    names.insert(n);
    EXPECT_EQ(MlEventTypeFromName(n), static_cast<ML_EVENT_TYPE>(i));
  }
  EXPECT_EQ(names.size(), 131u);
  // 131 is one past the last value; the lookup must answer with empty text, not a null pointer.
  EXPECT_STREQ(ToText(static_cast<ML_EVENT_TYPE>(131)), "");
  // An unlisted name gives no value, even with fs_level_win_5 right beside it.
  EXPECT_FALSE(MlEventTypeFromName("fs_level_win_6"));
}

// Numbers count from 0, so an entry added ahead of xbutton or render_type moves it and breaks
// these checks.
TEST(AnalyticsEnums, ValuesAreNamedAndNumberedInOrder) {
  EXPECT_STREQ(ToText(AD_ACTION::_force_ads), "_force_ads");
  EXPECT_EQ(static_cast<int>(LOSE_ACTION::xbutton), 4);
  EXPECT_STREQ(ToText(LEVEL_SPECIAL_ACTION::decline), "decline");
  EXPECT_EQ(static_cast<int>(USER_PROPERTIES_TYPE::render_type), 5);
  EXPECT_STREQ(ToText(USER_PROPERTIES_TYPE::level_design_2), "level_design_2");
  EXPECT_STREQ(ToText(RECEIPT_TYPE::gem), "gem");
}

// The gate stays closed here. LogEventFirebase also takes a bare name but is blocked in this
// state, so the calls are not interchangeable.
TEST_F(TrackerTest, ANamedEventGoesStraightThrough) {
  Tracker::LogEvent("show_full_ad_replay");  // not gated
  Tracker::LogEventDirect("ad_revenue_all_ad_1_cent_2", {{"currency", "usd"}, {"value", 0.01}});
  EXPECT_EQ(Names("analytics"), (std::vector<std::string>{"show_full_ad_replay", "ad_revenue_all_ad_1_cent_2"}));
  // The value stays a JSON number, whereas the typed records above send theirs as quoted text.
  EXPECT_EQ(Events("analytics")[1].params.dump(), R"({"currency":"usd","value":0.01})");
}
