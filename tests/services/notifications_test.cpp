/*
 * Checks how the app's start sequence schedules its reminders and cleans up after the previous
 * start. The tests start the app with StartApp under a set clock, then compare two records that
 * must agree: the plugin's own schedule and the identifier list NotificationData keeps in
 * PlayerPrefs. That list is what lets a later start cancel the earlier series, so several tests
 * damage it, or the plugin's file, before starting again. Others follow a notification through
 * delivery, or through the launch intent back to the scheduler.
 */
#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "services/NotificationControl.hpp"
#include "services/NotificationData.hpp"
#include "services_world.hpp"

namespace {

class NotificationTest : public ServicesWorld {
 protected:
  // One app start: the scheduler component comes up and runs its sequence.
  static NotificationControl* StartApp() {
    // Clears the previous start's engine state first, so a repeated call acts as a relaunch; the
    // schedule and the stored identifiers outlive it, which the second-start tests rely on.
    Engine::Reset();
    // The whole sequence runs inside AddComponent: callers read the schedule straight after
    // StartApp without running a frame.
    GameObject::Create("NotificationControl")->AddComponent<NotificationControl>();
    return NotificationControl::instance;
  }
  // Looked up afresh on each call because ResetForTests replaces the instance. It dereferences the
  // result, so it must not be used once the plugin is set to null.
  static sdk::LocalNotifications& plugin() { return *sdk::Notifications::Local(); }
  static std::vector<int32_t> ScheduledIds() {
    std::vector<int32_t> ids;
    for (const auto& e : plugin().Scheduled()) ids.push_back(e.id);
    return ids;
  }
};

// The week after today is a fixed seven entries; the hour only decides how many are added for
// today: 2 + 7 at 07:30, 1 + 7 at 09:00, 0 + 7 at 15:00.
TEST_F(NotificationTest, StartSchedulesTheRestOfTodayAndTheWeekByTheHourOfNow) {
  using T = NotificationControl;
  struct Expect {
    const char* due;
    const char* text;
    const char* callBack;
  };
  struct Case {
    const char* now;
    size_t count;
    std::vector<Expect> first;  // the first entries, in order
  };
  const Case cases[] = {
      {"2026-03-10T07:30:00", 9,
       {{"2026-03-10T12:00:28", T::T1, "d1"}, {"2026-03-10T20:00:00", T::T2, "d1-1"}, {"2026-03-11T08:00:00", T::T1, "d1"}}},
      {"2026-03-10T09:00:00", 8, {{"2026-03-10T20:00:00", T::T3, "d1-1"}, {"2026-03-11T08:00:00", T::T1, "d1"}}},
      {"2026-03-10T15:00:00", 7,
       {{"2026-03-11T08:00:00", T::T1, "d1"}, {"2026-03-11T11:59:59", T::T2, "d1-1"}, {"2026-03-11T20:00:00", T::T3, "d1-2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // A fresh world for each case, so no series from the case before is counted; the clock is set
    // after SetUp and before the start that reads it.
    TearDown();
    SetUp();
    SetNow(c.now);
    StartApp();
    const auto& all = plugin().Scheduled();
    // Must be an ASSERT: the loop below indexes as many as three entries and would run past a
    // shorter list.
    ASSERT_EQ(all.size(), c.count);
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(all[i].due, Unix(c.first[i].due)) << i;
      EXPECT_EQ(all[i].text, c.first[i].text) << i;
      EXPECT_EQ(all[i].callback, c.first[i].callBack) << i;
      EXPECT_EQ(all[i].title, "Tintloop");
      EXPECT_TRUE(all[i].special);
    }
    // The series ends seven days on at 08:00, whatever the hour of the start.
    EXPECT_EQ(all.back().due, Unix("2026-03-17T08:00:00"));
    EXPECT_EQ(all.back().text, T::T4);
    EXPECT_EQ(all.back().callback, "d7");
    // Vector equality also compares order, so the stored list has to follow the schedule entry by
    // entry.
    EXPECT_EQ(NotificationData::Load().notificationID, ScheduledIds());
  }
}

TEST_F(NotificationTest, ASecondStartCancelsThePreviousSeriesByIdentifierFirst) {
  SetNow("2026-03-10T07:30:00");
  StartApp();
  const std::vector<int32_t> first = ScheduledIds();
  ASSERT_EQ(first.size(), 9u);

  SetNow("2026-03-10T13:00:00");
  StartApp();
  const std::vector<int32_t> second = ScheduledIds();
  ASSERT_EQ(second.size(), 8u);
  // The new series uses new identifiers, so an old one still present would mean it was not
  // cancelled.
  for (int32_t id : first) EXPECT_EQ(std::count(second.begin(), second.end(), id), 0) << id;
  EXPECT_EQ(NotificationData::Load().notificationID, second);
}

TEST_F(NotificationTest, ALaunchFromANotificationGivesItsCallbackOnce) {
  sdk::Activity::Current()->GetIntent().PutExtra("call_back", "d3");
  EXPECT_EQ(MyNotification::GetNotificationCallback(), "d3");
  // Reading consumes the extra; otherwise one tap would be reported again by a later read.
  EXPECT_EQ(MyNotification::GetNotificationCallback(), "");

  sdk::Activity::Current()->GetIntent().PutExtra("call_back", "d1-2");
  // Here the start sequence does the reading, so the value survives only in lastCallBack.
  NotificationControl* control = StartApp();
  EXPECT_EQ(control->lastCallBack, "d1-2");
  EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
}

TEST_F(NotificationTest, BrokenStoredIdentifiersReadAsEmptyAndTheStartGoesOn) {
  int warnings = 0;
  int sink = Debug::AddSink([&warnings](const std::string& level, const std::string& line) {
    if (line.find("notification_data") != std::string::npos) ++warnings;
  });
  // JSON cut off inside the array, as opposed to valid JSON of the wrong shape.
  PlayerPrefs::SetString(NotificationData::kKey, "{\"notificationID\":[1,2");
  EXPECT_TRUE(NotificationData::Load().notificationID.empty());
  // Counted before StartApp, whose own load of the same text could add to the number.
  EXPECT_EQ(warnings, 1);
  StartApp();
  Debug::RemoveSink(sink);
  EXPECT_EQ(plugin().Scheduled().size(), 8u);  // 10:00: one for today and the week
  EXPECT_EQ(NotificationData::Load().notificationID.size(), 8u);
  EXPECT_EQ(NotificationData::FromJson(R"({"notificationID":[17,42]})").notificationID, (std::vector<int32_t>{17, 42}));
}

TEST_F(NotificationTest, WrongTypedStoredNotificationsAreWarnedAndTheStartGoesOn) {
  // Each entry has one member of the wrong type; the last one cannot be kept.
  const std::string stored = R"({"scheduled": [
      {"id": 5, "due": 1900000000, "title": 7, "text": "t", "callback": "d1", "activity": "A", "special": true},
      {"id": 6, "due": 1900000000, "title": "T", "text": ["x"], "callback": null, "special": "yes"},
      {"id": 4294967297, "due": 1900000000, "title": "T"},
      {"id": 8, "due": "tomorrow", "title": "T"}],
    "displayed": {"id": 1}})";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // plugin reads it.
  std::ofstream(dir_ / sdk::LocalNotifications::kFileName) << stored;
  std::vector<std::string> warnings;
  int sink = Debug::AddSink([&warnings](const std::string& level, const std::string& line) {
    if (level == "WARNING" && line.find(sdk::LocalNotifications::kFileName) != std::string::npos)
      warnings.push_back(line);
  });
  // Drops the loaded plugin, so the next plugin() call reads the file; the sink has to be in place
  // by then to catch the load's warnings.
  sdk::Notifications::ResetForTests();
  const auto& scheduled = plugin().Scheduled();
  Debug::RemoveSink(sink);
  // Three of four: the entry due "tomorrow" has no usable time and is dropped, while the others
  // only lose the bad member.
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[0].title, "");
  EXPECT_EQ(scheduled[0].callback, "d1");
  EXPECT_TRUE(scheduled[0].special);
  EXPECT_EQ(scheduled[1].text, "");
  EXPECT_FALSE(scheduled[1].special);
  // 4294967297 is 2^32 + 1, so plain truncation to 32 bits would give 1, a valid-looking wrong
  // identifier.
  EXPECT_EQ(scheduled[2].id, 2147483647);  // clamped, with a warning
  EXPECT_TRUE(plugin().Displayed().empty());
  for (const char* key : {"\"title\"", "\"text\"", "\"callback\"", "\"special\"", "\"id\"", "\"due\"", "\"displayed\""})
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [key](const std::string& l) { return l.find(key) != std::string::npos; }))
        << key;
  StartApp();  // the whole start sequence runs on what was read
  EXPECT_EQ(plugin().Scheduled().size(), 3u + 8u);  // the old entries were not in the stored id list
}

TEST_F(NotificationTest, DueNotificationsReachTheDesktopWhileTheGameRunsAndTheScheduleIsKept) {
  std::vector<std::string> shown;
  // Stands in for the real desktop and records what would be shown.
  plugin().desktopNotifier = [&shown](const std::string& title, const std::string& body) {
    shown.push_back(title + ": " + body);
    return true;
  };
  SetNow("2026-03-10T14:00:00");
  StartApp();
  // Jumps to two seconds before the 20:00:00 entry: one second on it is still early, and two more
  // reach 20:00:01.
  SetNow("2026-03-10T19:59:58");
  Advance(1);
  EXPECT_TRUE(shown.empty());
  Advance(2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string("Tintloop: ") + NotificationControl::T3);

  // What is left is on disk for the next start, which clears the shade.
  sdk::Notifications::ResetForTests();
  // The 14:00 start scheduled eight; the one shown has moved to the displayed list.
  EXPECT_EQ(plugin().Scheduled().size(), 7u);
  EXPECT_EQ(plugin().Displayed().size(), 1u);
  StartApp();
  EXPECT_TRUE(plugin().Displayed().empty());
}

TEST_F(NotificationTest, AWrongStoreTypeIsWarnedAndTheIdentifiersItHoldsAreCancelled) {
  // The stored copy under another type than text, as a hand-edited or older
  // settings file may hold it.
  using Entry = std::function<nlohmann::json(const std::string& listText)>;
  // In the first case the type tag is wrong but the value is still the list text; in the second
  // the tag is right but the value is an object.
  const std::vector<std::pair<const char*, Entry>> cases = {
      {"int with the list text", [](const std::string& t) { return nlohmann::json{{"t", "int"}, {"v", t}}; }},
      {"text holding an object",
       [](const std::string& t) { return nlohmann::json{{"t", "string"}, {"v", nlohmann::json::parse(t)}}; }},
  };
  for (const auto& [name, entry] : cases) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    StartApp();
    const std::vector<int32_t> first = ScheduledIds();
    ASSERT_FALSE(first.empty());
    // Writes the settings to disk so that there is a file to edit; Open below then loads the
    // edited copy over the values in memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto path = dir_ / "settings.json";
    nlohmann::json file = nlohmann::json::parse(std::ifstream(path));
    file[NotificationData::kKey] = entry(NotificationData{first}.ToJson());
    std::ofstream(path, std::ios::trunc) << file.dump();
    PlayerPrefs::Open(dir_.string());

    int warnings = 0;
    int sink = Debug::AddSink([&warnings](const std::string& level, const std::string& line) {
      if (level == "WARNING" && line.find("NotificationData") != std::string::npos &&
          line.find(NotificationData::kKey) != std::string::npos)
        ++warnings;
    });
    StartApp();
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
    const std::vector<int32_t> now = ScheduledIds();
    for (int32_t id : first) EXPECT_EQ(std::count(now.begin(), now.end(), id), 0) << id;
    // Both starts run at the same clock time, so the series are equally long; a surviving old one
    // would make the count larger.
    EXPECT_EQ(now.size(), first.size()) << "one series, no duplicates";
    EXPECT_EQ(NotificationData::Load().notificationID, now);
  }
  // A number holds no list: still never read silently.
  PlayerPrefs::SetInt(NotificationData::kKey, 17);
  int warnings = 0;
  int sink = Debug::AddSink([&warnings](const std::string& level, const std::string& line) {
    // Matches on the key alone, without the class name, so more than one line may count; hence at
    // least one below.
    if (level == "WARNING" && line.find(NotificationData::kKey) != std::string::npos) ++warnings;
  });
  EXPECT_TRUE(NotificationData::Load().notificationID.empty());
  Debug::RemoveSink(sink);
  EXPECT_GE(warnings, 1);
}

TEST_F(NotificationTest, WithoutThePluginNothingIsScheduled) {
  sdk::Notifications::Set(nullptr);
  StartApp();
  // Checked through the stored list because there is no plugin to ask; the start must also get
  // through without one.
  EXPECT_TRUE(NotificationData::Load().notificationID.empty());
}

}  // namespace
