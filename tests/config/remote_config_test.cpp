/*
 * Runs the remote configuration component through whole game starts and checks which value of each
 * key wins. Built-in defaults lie at the bottom, copies stored in PlayerPrefs come above them, and
 * freshly fetched values on top. Most tests prepare stored copies and a source, call Run, then
 * read the component's fields, its layer names and the log. Sources are local files, a loopback
 * HTTP server or a scripted service. Where one test needs several starts, Relaunch separates them,
 * and PlayerPrefs carries values from one start to the next.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "analytics/loopback_server.hpp"
#include "analytics/sdk_fixture.hpp"
#include "config/RemoteConfigControl.hpp"
#include "sdk/remote_config_sdk.hpp"

using namespace tl_test;

namespace {
// The parsed form of the built-in text "10|25|50|100|200"; a rate text that cannot be read falls
// back to it as well.
const std::vector<int> kDefaultRates{10, 25, 50, 100, 200};

class RemoteConfigTest : public ServiceTest {
 protected:
  // One run of the game as far as the remote configuration goes: created,
  // first frame, dependency answer, fetch answer (when there is one).
  RemoteConfigControl* Run() {
    // The counter belongs to the fixture, not to the component, so it starts again at zero for
    // each run; tests can then expect exactly one answer per run.
    fetchDone = 0;
    auto* rc = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    rc->OnFetchDone = [this] { ++fetchDone; };
    // Either event ends the wait, because a fetch answer may already be in by the time the status
    // is looked at.
    EXPECT_TRUE(PumpUntil([&] { return fetchDone > 0 || rc->dependencyStatus != kUnanswered; }));
    // Only an available service goes on to fetch. For the other answers fetchDone stays 0, and
    // waiting for it would fail the run.
    if (rc->dependencyStatus == sdk::RemoteConfigSdk::DependencyStatus::Available) {
      EXPECT_TRUE(PumpUntil([&] { return fetchDone > 0; }));
    }
    Advance(0.2);  // nothing more arrives
    return rc;
  }
  // Has to be called before Run, as the component fetches during the run.
  void ServeFile(const std::string& json) {
    WriteFile(dir / "remote.json", json);
    sdk::Services::SetRemoteConfigSource("file://" + (dir / "remote.json"));
  }
  // No test writes absent.json, so the service still counts as available but its fetch fails. This
  // is how a start with only stored and built-in values is made.
  void ServeNothing() { sdk::Services::SetRemoteConfigSource("file://" + (dir / "absent.json")); }

  // The status a component holds until the service answers. Run cannot tell a real answer of this
  // value from no answer, so a test must not script one.
  static constexpr auto kUnanswered = sdk::RemoteConfigSdk::DependencyStatus::UnavailableOther;
  int fetchDone = 0;
};
}  // namespace

// The text is taken whole or not at all: one bad part, as in "10|x|30", gives the complete default
// list and not {10, 30}. Spaces around a number and a single sign are accepted, and duplicates
// stay. An empty part or a number too big for int counts as bad.
TEST_F(RemoteConfigTest, RateLevelTexts) {
  struct Case {
    const char* text;
    std::vector<int> expect;
  } cases[] = {
      {"", kDefaultRates},          {"3|7", {3, 7}},     {"10|x|30", kDefaultRates}, {"5|5", {5, 5}},
      {"8 |9", {8, 9}},             {" -4|+6 ", {-4, 6}}, {"1|", kDefaultRates},      {"2||3", kDefaultRates},
      {"99999999999", kDefaultRates}, {"+-3", kDefaultRates}, {"1,2", kDefaultRates},
  };
  RemoteConfigControl rc;
  for (auto& c : cases) {
    // A marker that is in none of the expected lists, so a parse that left the old list in place
    // would show.
    rc.rateLevels = {77};
    rc.levelRateData = c.text;
    rc.ParseRateLevelData();
    EXPECT_EQ(rc.rateLevels, c.expect) << '"' << c.text << '"';
  }
}

// No frame is pumped after the component is created, so these are the values other code sees
// before the service has answered. The two parsed lists are still empty at this point; readers
// must cope with that.
TEST_F(RemoteConfigTest, BeforeTheDependencyAnswerEveryFieldIsBuiltIn) {
  ServeNothing();
  auto* rc = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  EXPECT_EQ(RemoteConfigControl::instance, rc);
  EXPECT_TRUE(rc->gameObject->dontDestroyOnLoad());
  EXPECT_EQ(rc->level_design, 1);
  EXPECT_EQ(rc->ads_interval, 30);
  EXPECT_EQ(rc->count_ads_enable, 5);
  EXPECT_FLOAT_EQ(rc->taichi_threshold, 0.01f);
  EXPECT_EQ(rc->time_show_button_reward_ingame, 15);
  EXPECT_EQ(rc->time_hide_button_reward_ingame, 10);
  EXPECT_EQ(rc->levelRateData, "10|25|50|100|200");
  EXPECT_EQ(rc->id_Admob_Bidding, sdk::BuildSettings::GetString("/remote_config/defaults/id_Admob_Bidding"));
  // Two bars separate three ids.
  EXPECT_EQ(std::count(rc->id_Admob_Bidding.begin(), rc->id_Admob_Bidding.end(), '|'), 2);
  EXPECT_TRUE(rc->rateLevels.empty());
  EXPECT_TRUE(rc->IdsAdmobBidding.empty());
  EXPECT_FALSE(rc->isFirebaseInitialized);
}

// A failed fetch still calls OnFetchDone once, so whoever waits for it is not left hanging. The
// rate list is parsed all the same, from the built-in text.
TEST_F(RemoteConfigTest, FirstRunWithAFailedFetchKeepsBuiltInValues) {
  LogRecorder log;
  ServeNothing();
  auto* rc = Run();
  EXPECT_TRUE(rc->isFirebaseInitialized);
  EXPECT_FALSE(rc->isDataFetched);
  EXPECT_EQ(fetchDone, 1);
  EXPECT_EQ(rc->ads_interval, 30);
  EXPECT_EQ(rc->rateLevels, kDefaultRates);
  EXPECT_FALSE(PlayerPrefs::HasKey("ads_interval"));  // stored copies untouched
  for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch encountered an error.",
                           "Fetch failed for unknown reason"})
    EXPECT_TRUE(log.HasExact("LOG", line)) << line;
}

// Fractions are cut towards zero, so 12.9 becomes 12 and -3.5 becomes -3, and a text holding a
// number, such as "7", counts as that number. What is stored is the converted value, not the raw
// one.
TEST_F(RemoteConfigTest, FetchedValuesApplyTruncatedAndAreStored) {
  LogRecorder log;
  ServeFile(R"({"ads_interval": 12.9, "count_ads_enable": -3.5, "fullads_enable": 0, "taichi_threshold": 0.05,
               "time_load_startapp": "7", "level_design": 0, "levelRateData": "3|7", "id_Admob_Bidding": "a|b|c"})");
  auto* rc = Run();
  EXPECT_TRUE(rc->isDataFetched);
  EXPECT_EQ(fetchDone, 1);
  EXPECT_EQ(rc->ads_interval, 12);
  EXPECT_EQ(rc->count_ads_enable, -3);
  EXPECT_EQ(rc->fullads_enable, 0);
  EXPECT_EQ(rc->time_load_startapp, 7);
  EXPECT_EQ(rc->level_design, 0);
  EXPECT_FLOAT_EQ(rc->taichi_threshold, 0.05f);
  EXPECT_EQ(rc->levelRateData, "3|7");
  EXPECT_EQ(rc->rateLevels, kDefaultRates);  // the new text counts from the next start
  EXPECT_EQ(rc->banner_enable, 1);           // not fetched: the default handed over
  EXPECT_EQ(PlayerPrefs::GetInt("ads_interval"), 12);
  // The fallback 9 tells a stored 0 from a key that was not stored.
  EXPECT_EQ(PlayerPrefs::GetInt("fullads_enable", 9), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("taichi_threshold"), 0.05f);
  EXPECT_EQ(PlayerPrefs::GetString("levelRateData"), "3|7");
  EXPECT_TRUE(log.HasExact("LOG", "Fetch completed successfully!"));
  EXPECT_TRUE(log.HasExact("LOG", std::string("Remote data loaded and ready (last fetch time ") + kNow + ")."));
  for (const char* line : {"OnRemoteDone 0 --", "Fetch Values: ", "interstitialAds_Interval: 12",
                           "taichi_threshold: 0.05", "id_Admob_Bidding: a|b|c", "count_ads_enable: -3"})
    EXPECT_TRUE(log.HasExact("WARNING", line)) << line;
}

// Each delay key accepts 0 up to its own maximum, both ends included. A value outside is replaced
// by the key's default, not clamped to the nearest end, whether it was fetched or stored.
TEST_F(RemoteConfigTest, DelaysOutsideTheirRangeAreLoggedAndTakeTheDefault) {
  const auto& ranges = RemoteConfigControl::DelayRanges();
  std::vector<std::string> keys;
  for (const auto& r : ranges) keys.push_back(r.key);
  // Pins the keys and their order, so a delay added to the table or dropped from it has to be
  // changed here too.
  EXPECT_EQ(keys, (std::vector<std::string>{"ads_interval", "time_load_startapp", "time_show_button_reward_ingame",
                                            "time_hide_button_reward_ingame"}));
  struct Case {
    const char* name;
    bool stored;  // the stored copy (fetch fails) or this run's fetch
    int value;    // 0 … max are kept
    bool kept;
  };
  for (const auto& r : ranges) {
    const std::vector<Case> cases = {
        {"fetched 0", false, 0, true},        {"fetched max", false, r.max, true},
        {"fetched max + 1", false, r.max + 1, false}, {"fetched -1", false, -1, false},
        {"fetched INT_MAX", false, 2147483647, false}, {"stored max", true, r.max, true},
        {"stored INT_MAX", true, 2147483647, false},   {"stored -5", true, -5, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.key) + ", " + c.name);
      LogRecorder log;
      if (c.stored) {
        PlayerPrefs::SetInt(r.key, c.value);
        // With the fetch failing, the stored copy is the only value that can compete with the
        // default.
        ServeNothing();
      } else {
        ServeFile(std::string("{\"") + r.key + "\": " + std::to_string(c.value) + "}");
      }
      auto* rc = Run();
      // r.field is a pointer to member, so one loop can check the int field that belongs to each
      // key.
      EXPECT_EQ(rc->*r.field, c.kept ? c.value : r.fallback);
      // The warning has to appear exactly when the value is refused; a kept value must not log
      // one.
      EXPECT_EQ(log.Has("WARNING", std::string("\"") + r.key + "\" = " + std::to_string(c.value)), !c.kept);
      // A refused value reports the layer "default", not the layer it came from.
      EXPECT_EQ(rc->LayerOf(r.key), c.kept ? (c.stored ? "stored" : "fetched") : "default");
      if (!c.stored) EXPECT_EQ(PlayerPrefs::GetInt(r.key), rc->*r.field);  // what the next start restores
      Relaunch();
      // Removes what this case stored or fetched, so the next case does not start with a stored
      // copy of the key.
      PlayerPrefs::DeleteKey(r.key);
    }
  }
}

// The second start shows what the first one left behind. The fetched rate text "3|7" is parsed
// only now, because parsing comes before the fetch answer. fullads_enable is the exception: its 0
// is stored, yet the new start begins with the built-in 1.
TEST_F(RemoteConfigTest, NextStartRestoresStoredCopiesButNotFullAdsEnable) {
  ServeFile(R"({"ads_interval": 44, "fullads_enable": 0, "levelRateData": "3|7", "taichi_threshold": 0.2})");
  Run();
  Relaunch();
  ServeNothing();  // this start's fetch fails
  auto* rc = Run();
  EXPECT_EQ(rc->ads_interval, 44);
  EXPECT_FLOAT_EQ(rc->taichi_threshold, 0.2f);
  EXPECT_EQ(rc->rateLevels, (std::vector<int>{3, 7}));
  EXPECT_EQ(rc->fullads_enable, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("fullads_enable", 9), 0);
}

// The remote sends only banner_enable. A key it lacks must keep its stored copy after a successful
// fetch and not drop back to the built-in value.
TEST_F(RemoteConfigTest, StoredCopiesAreTheDefaultsOfKeysTheRemoteLacks) {
  PlayerPrefs::SetInt("ads_interval", 45);
  PlayerPrefs::SetString("levelRateData", "4|8");
  ServeFile(R"({"banner_enable": 0})");
  auto* rc = Run();
  EXPECT_TRUE(rc->isDataFetched);
  EXPECT_EQ(rc->ads_interval, 45);
  EXPECT_EQ(rc->banner_enable, 0);
  EXPECT_EQ(rc->levelRateData, "4|8");
  EXPECT_EQ(rc->rateLevels, (std::vector<int>{4, 8}));
  // The layer each value in force came from, as `state` shows it.
  EXPECT_EQ(rc->LayerOf("ads_interval"), "stored");
  EXPECT_EQ(rc->LayerOf("banner_enable"), "fetched");
  EXPECT_EQ(rc->LayerOf("count_ads_enable"), "default");
}

// A copy of the wrong type costs only its own key: that one falls to the built-in value with a
// warning that names it, while count_ads_enable beside it is still restored as 7.
TEST_F(RemoteConfigTest, AWrongTypedStoredCopyIsWarnedByKeyAndTheBuiltInLayerShows) {
  struct Case {
    const char* key;
    std::function<void()> store;
    std::function<bool(const RemoteConfigControl&)> builtIn;
  };
  const Case cases[] = {
      {"ads_interval", [] { PlayerPrefs::SetString("ads_interval", "abc"); },
       [](const RemoteConfigControl& rc) { return rc.ads_interval == 30; }},
      {"taichi_threshold", [] { PlayerPrefs::SetString("taichi_threshold", "x"); },
       [](const RemoteConfigControl& rc) { return rc.taichi_threshold == 0.01f; }},
      {"levelRateData", [] { PlayerPrefs::SetInt("levelRateData", 5); },
       [](const RemoteConfigControl& rc) { return rc.rateLevels == kDefaultRates; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Relaunch();
    ServeNothing();
    c.store();
    PlayerPrefs::SetInt("count_ads_enable", 7);  // a sound copy beside it
    LogRecorder log;
    auto* rc = Run();
    EXPECT_TRUE(c.builtIn(*rc));
    EXPECT_EQ(rc->LayerOf(c.key), "default");
    EXPECT_TRUE(log.Has("WARNING", std::string("\"") + c.key + "\" is not"));
    EXPECT_EQ(rc->count_ads_enable, 7);
    EXPECT_EQ(rc->LayerOf("count_ads_enable"), "stored");
  }
}

// Values are judged key by key, so a bad one does not fail the fetch. "soon" leaves the stored 45
// in place, the list and the object leave built-in values, and 1e12 is a number but does not fit
// an int.
TEST_F(RemoteConfigTest, NonNumericRemoteValueKeepsTheCurrentValue) {
  LogRecorder log;
  PlayerPrefs::SetInt("ads_interval", 45);
  ServeFile(R"({"ads_interval": "soon", "count_ads_enable": [3], "time_load_startapp": 1e12, "levelRateData": {"a": 1}})");
  auto* rc = Run();
  EXPECT_EQ(rc->ads_interval, 45);
  EXPECT_EQ(rc->count_ads_enable, 5);
  EXPECT_EQ(rc->time_load_startapp, 5);
  EXPECT_EQ(rc->levelRateData, "10|25|50|100|200");
  EXPECT_TRUE(log.Has("WARNING", "\"ads_interval\" is not a number; keeping 45"));
  EXPECT_TRUE(log.Has("WARNING", "\"time_load_startapp\" is out of range"));
  EXPECT_TRUE(rc->isDataFetched);
}

// When the service reports itself disabled, the run stops at the dependency answer: no stored copy
// is read, no rate list is parsed and no fetch starts. The stored 45 is there to prove that
// ads_interval stays at 30.
TEST_F(RemoteConfigTest, UnavailableSourceMeansBuiltInValuesAndNoFetch) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  } cases[] = {
      {"--remote-config none", [] { sdk::Services::SetRemoteConfigSource("none"); }},
      {"build settings off",
       [] {
         // Works on a copy of the settings in force, so only the one switch differs.
         auto settings = sdk::BuildSettings::Root();
         settings["remote_config"]["enabled"] = false;
         sdk::BuildSettings::SetForTests(settings);
       }},
      {"not a URL", [] { sdk::Services::SetRemoteConfigSource("ftp://example.org/config.json"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    sdk::Services::ResetForTests();
    // Injected settings last until a reload. Without this, the switch turned off by the second
    // case would still hold in the third, which would then pass whatever it did with the ftp
    // address.
    sdk::BuildSettings::Reload();
    LogRecorder log;
    PlayerPrefs::SetInt("ads_interval", 45);
    c.setup();
    auto* rc = Run();
    EXPECT_EQ(rc->dependencyStatus, sdk::RemoteConfigSdk::DependencyStatus::UnavailableDisabled);
    EXPECT_TRUE(log.Has("ERROR", "UnavailableDisabled"));
    EXPECT_FALSE(rc->isFirebaseInitialized);
    EXPECT_EQ(rc->ads_interval, 30);  // stored copy not read
    EXPECT_TRUE(rc->rateLevels.empty());
    // Gives a late fetch time to show itself before the counts are checked.
    Advance(1);
    EXPECT_EQ(fetchDone, 0);
    EXPECT_EQ(sdk::Services::LocalRemoteConfigSdk()->FetchCount(), 0);
  }
}

// Sets no source, so the run uses the one the game ships with; its values have to agree with the
// built-in ones checked here.
TEST_F(RemoteConfigTest, TheShippedConfigurationIsTheDefaultSource) {
  auto* rc = Run();
  EXPECT_TRUE(rc->isDataFetched);
  EXPECT_EQ(rc->ads_interval, 30);
  EXPECT_EQ(rc->levelRateData, "10|25|50|100|200");
  EXPECT_EQ(rc->id_Admob_Bidding, RemoteConfigControl::DefaultIdAdmobBidding());
}

TEST_F(RemoteConfigTest, OneFetchPerRun) {
  ServeFile(R"({"ads_interval": 20})");
  auto* rc = Run();
  // Run has already fetched, so this direct call must be ignored: neither the fetch count nor the
  // callback count may grow.
  rc->FetchDataAsync();
  Advance(1);
  EXPECT_EQ(sdk::Services::LocalRemoteConfigSdk()->FetchCount(), 1);
  EXPECT_EQ(fetchDone, 1);

  // A second component does not start another fetch.
  GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  Advance(1);
  // The first component stays the shared instance; a later one must not take its place.
  EXPECT_EQ(RemoteConfigControl::instance, rc);
  EXPECT_EQ(sdk::Services::LocalRemoteConfigSdk()->FetchCount(), 1);
}

// ---- a real HTTP source on the loopback interface ----
namespace {
// Repeats the runs against a real HTTP server in the same process. The server calls its handlers
// on its own threads while the test pumps frames, so the mutex guards the status, the body and the
// hit count.
class LoopbackConfigTest : public RemoteConfigTest {
 protected:
  void SetUp() override {
    RemoteConfigTest::SetUp();
    loopback_.server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++hits_;
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    // A broken server that never ends its answer.
    loopback_.server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        // Each call sends another 64 KiB and never marks the answer as done, so only the client
        // can end the transfer. Spaces are legal before a JSON value, so the content alone gives
        // no reason to stop early.
        static const std::string spaces(64 * 1024, ' ');
        return sink.write(spaces.data(), spaces.size());
      });
    });
    // The handlers are registered before the server starts, and the port it returns is needed for
    // the address in the next step.
    ASSERT_GT(loopback_.Start(), 0);
    sdk::Services::SetRemoteConfigSource(loopback_.Url("/config"));
  }
  void TearDown() override {
    loopback_.Stop();
    RemoteConfigTest::TearDown();
  }
  // Sets both parts under one lock, so a request cannot get the new status with the old body. Call
  // it before Run.
  void Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  int Hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  std::string Url(const std::string& path) { return loopback_.Url(path); }

 private:
  std::mutex mutex_;
  int status_ = 200;
  std::string body_ = "{}";
  int hits_ = 0;
  LoopbackServer loopback_;  // last: stopped before the state its handler uses
};
}  // namespace

TEST_F(LoopbackConfigTest, FetchesFromAnHttpSource) {
  Answer(200, R"({"ads_interval": 25, "startapp_enable": 0})");
  auto* rc = Run();
  EXPECT_EQ(Hits(), 1);
  EXPECT_TRUE(rc->isDataFetched);
  EXPECT_EQ(rc->ads_interval, 25);
  EXPECT_EQ(rc->startapp_enable, 0);
}

// A throttled fetch counts as answered but not as fetched: the callback comes once and the
// restored 45 stays. The test clock stands at 09:00:00, so a retry_after of 120 seconds gives
// 09:02:00.
TEST_F(LoopbackConfigTest, ThrottledFetchKeepsTheRestoredValues) {
  LogRecorder log;
  PlayerPrefs::SetInt("ads_interval", 45);
  Answer(429, R"({"retry_after": 120})");
  auto* rc = Run();
  EXPECT_EQ(fetchDone, 1);
  EXPECT_FALSE(rc->isDataFetched);
  EXPECT_EQ(rc->ads_interval, 45);
  EXPECT_EQ(rc->rateLevels, kDefaultRates);
  EXPECT_TRUE(log.HasExact("LOG", "Fetch throttled until 2024-03-10T09:02:00"));
}

// The limit has to hold for HTTP and file sources alike, hence the second address, a device that
// never runs out of bytes. 1048576 is 1024 * 1024, or sixteen of the server's 64 KiB blocks.
TEST_F(LoopbackConfigTest, AnEndlessAnswerIsCutOffAtOneMebibyte) {
  for (const std::string& url : {Url("/endless"), std::string("file:///dev/zero")}) {
    SCOPED_TRACE(url);
    Relaunch();
    sdk::Services::SetRemoteConfigSource(url);
    PlayerPrefs::SetInt("ads_interval", 45);
    LogRecorder log;
    auto* rc = Run();
    EXPECT_EQ(fetchDone, 1);
    EXPECT_FALSE(rc->isDataFetched);
    EXPECT_EQ(rc->ads_interval, 45);
    EXPECT_TRUE(log.Has("ERROR", "longer than 1048576 bytes"));
  }
}

TEST_F(LoopbackConfigTest, AHugeRetryAfterIsClampedToADay) {
  for (const char* body : {R"({"retry_after": 1e300})", R"({"retry_after": -5})", R"({"retry_after": "soon"})"}) {
    SCOPED_TRACE(body);
    Relaunch();
    LogRecorder log;
    Answer(429, body);
    Run();
    EXPECT_TRUE(log.Has("WARNING", "retry_after"));
  }
  // A separate start with its own recorder, so the line checked below can only come from this
  // answer. 1e300 seconds is cut to 24 hours, which moves the end of the wait from 09:00 to 09:00
  // on the next day.
  Relaunch();
  LogRecorder log;
  Answer(429, R"({"retry_after": 1e300})");
  Run();
  EXPECT_TRUE(log.HasExact("LOG", "Fetch throttled until 2024-03-11T09:00:00"));
}

// The 500 answer carries valid settings on purpose: its ads_interval of 1 must not replace the
// stored 45. The list is valid JSON too, but only an object can hold keys.
TEST_F(LoopbackConfigTest, ServerErrorOrBrokenBodyIsAFailedFetch) {
  struct Case {
    int status;
    const char* body;
  } cases[] = {{500, R"({"ads_interval": 1})"}, {200, "not json"}, {200, "[1, 2]"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.body);
    Relaunch();
    PlayerPrefs::SetInt("ads_interval", 45);
    LogRecorder log;
    Answer(c.status, c.body);
    auto* rc = Run();
    EXPECT_EQ(fetchDone, 1);
    EXPECT_FALSE(rc->isDataFetched);
    EXPECT_EQ(rc->ads_interval, 45);
    EXPECT_TRUE(log.HasExact("LOG", "Fetch failed for unknown reason"));
  }
}

// ---- answers the local source never gives ----
namespace {
// A service whose fetch ends the way a test says.
class ScriptedRemoteConfig : public sdk::RemoteConfigSdk {
 public:
  ScriptedRemoteConfig(TaskStatus task, ConfigInfo info) : task_(task), info_(info) {}
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) override {
    // The answer goes through the dispatcher instead of being called directly, so it reaches the
    // component as the frames are pumped.
    Dispatcher::Post([callback] { callback(DependencyStatus::Available); });
  }
  void SetDefaultsAsync(const Defaults&) override {}
  void FetchAsync(double, std::function<void(const FetchTask&)> completion) override {
    // The posted call reads task_ through this, so the service must stay alive until the
    // dispatcher has run it.
    Dispatcher::Post([this, completion] { completion(FetchTask{task_}); });
  }
  ConfigInfo Info() const override { return info_; }
  bool Activate() override { return false; }
  // Answers 5 for every key. If the component applied values after an unfinished fetch,
  // ads_interval would turn from 45 into 5 and the test would notice.
  ConfigValue GetValue(const std::string&) const override { return ConfigValue{5}; }

 private:
  TaskStatus task_;
  ConfigInfo info_;
};
}  // namespace

// The state of the fetch task and the service's last fetch status are logged separately, so a
// faulted task may still report a pending fetch. Neither case applies values, yet the callback
// comes once in both.
TEST_F(RemoteConfigTest, CanceledOrPendingFetchOnlyLogs) {
  using R = sdk::RemoteConfigSdk;
  struct Case {
    R::TaskStatus task;
    R::LastFetchStatus last;
    const char* taskLine;
    const char* statusLine;
  } cases[] = {
      {R::TaskStatus::Canceled, R::LastFetchStatus::Pending, "Fetch canceled.", "Latest Fetch call still pending."},
      {R::TaskStatus::Faulted, R::LastFetchStatus::Pending, "Fetch encountered an error.",
       "Latest Fetch call still pending."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.taskLine);
    Relaunch();
    PlayerPrefs::SetInt("ads_interval", 45);
    R::ConfigInfo info;
    info.lastFetchStatus = c.last;
    // Services takes ownership of the scripted service. It has to be in place before Run creates
    // the component that talks to it.
    sdk::Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>(c.task, info));
    LogRecorder log;
    auto* rc = Run();
    EXPECT_EQ(fetchDone, 1);
    EXPECT_TRUE(log.HasExact("LOG", c.taskLine));
    EXPECT_TRUE(log.HasExact("LOG", c.statusLine));
    EXPECT_FALSE(rc->isDataFetched);
    EXPECT_EQ(rc->ads_interval, 45);
  }
}
