#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/ui/canvas_group.hpp"
#include "platform/machine_device.hpp"
#include "scenes/ScreensServices.hpp"
#include "services/CountryData.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services_world.hpp"

namespace {

// The watcher as the splash builds it, pointed at a loopback geolocation
// service whose answer each test sets.
class ConnectivityTest : public ServicesWorld {
 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    server_ = std::make_unique<httplib::Server>();
    lookups_ = 0;
    status_ = 200;
    body_ = R"({"countryCode":"US"})";
    server_->Get("/json", [this](const httplib::Request&, httplib::Response& res) {
      ++lookups_;
      std::lock_guard lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the loop runs would be lost and leave the thread listening.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    InternetConnectionManager::IsLocationVietNam = false;
  }
  void TearDown() override {
    Boot::EndRun();  // no request left on the worker when its server stops
    server_->stop();
    if (thread_.joinable()) thread_.join();
    ServicesWorld::TearDown();
  }

  void Answer(int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = body;
  }
  // Builds and wakes the watcher; its lookup starts at once.
  InternetConnectionManager* Wake() {
    InternetConnectionManager* icm = Scenes::BuildNoInternetPopup();
    icm->geoEndpoint = "http://127.0.0.1:" + std::to_string(port_);
    icm->gameObject->SetActive(true);
    return icm;
  }
  // Frames until `n` lookups were answered and handled. The answer comes from
  // another thread, so each frame also gives it a moment of real time.
  bool WaitForLookups(int n) { return WaitReal([&] { return lookups_ >= n && Http::InFlight() == 0; }); }
  template <class F>
  static bool WaitReal(F done) {
    for (int i = 0; i < 1500; ++i) {
      if (done()) {
        Frame();  // the answer's hand-over to the main thread
        Frame();
        return true;
      }
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  static bool PopupShown() { return GameObject::Find("popupNoInternet") != nullptr; }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> lookups_{0};
  std::mutex mutex_;
  int status_ = 200;
  std::string body_ = R"({"countryCode":"US"})";
};

TEST_F(ConnectivityTest, VietnameseDeviceIsInVietnamWithoutALookup) {
  DeviceServices::languageOverride = "Vietnamese";
  Wake();
  Advance(0.5);
  EXPECT_TRUE(InternetConnectionManager::IsLocationVietNam);
  EXPECT_TRUE(AdsManager::isLocationVietNam);
  EXPECT_EQ(lookups_, 0);
  EXPECT_EQ(BannerRequests(), 1);
}

TEST_F(ConnectivityTest, WithoutConsentNoLookupIsMadeAndTheLocationIsNotVietnam) {
  AdsManager::consentMode = AdConsentMode::NonPersonalised;
  InternetConnectionManager::IsLocationVietNam = true;
  Wake();
  Advance(1);
  EXPECT_EQ(lookups_, 0);
  EXPECT_EQ(Http::InFlight(), 0);
  EXPECT_FALSE(InternetConnectionManager::IsLocationVietNam);
  EXPECT_EQ(BannerRequests(), 1) << "as for a failed lookup";
}

TEST(LocationLookup, PlainHttpEndpointsAreAskedOverHttpsFirst) {
  using Urls = std::vector<std::string>;
  EXPECT_EQ(InternetConnectionManager::LookupUrls("http://ip-api.com"), (Urls{"https://ip-api.com/json", "http://ip-api.com/json"}));
  EXPECT_EQ(InternetConnectionManager::LookupUrls("https://geo.example/"), (Urls{"https://geo.example/json"}));
  EXPECT_EQ(InternetConnectionManager::LookupUrls("file:///tmp/geo"), (Urls{"file:///tmp/geo/json"}));
  EXPECT_TRUE(InternetConnectionManager::LookupUrls("").empty());
}

// The headless platform's own answers with the machine's network swapped for
// one the test can pull: no console override anywhere.
class PulledCable : public MachineDevice {
 public:
  bool NetworkReachable() override { return *online; }
  std::shared_ptr<bool> online = std::make_shared<bool>(true);
};

TEST_F(ConnectivityTest, TheMachinesAnswersDriveThePopupAndTheLanguage) {
  auto device = std::make_shared<PulledCable>();
  auto online = device->online;
  const char* lang = std::getenv("LANG");
  const std::string saved = lang ? lang : "";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
  setenv("LANG", "vi_VN.UTF-8", 1);
  DeviceServices::SetDeviceQuery(device);
  InternetConnectionManager* icm = Wake();
  if (saved.empty()) unsetenv("LANG"); else setenv("LANG", saved.c_str(), 1);
  Frame();
  EXPECT_TRUE(InternetConnectionManager::IsLocationVietNam) << "the environment's Vietnamese";
  EXPECT_EQ(lookups_, 0);
  EXPECT_FALSE(PopupShown());

  *online = false;  // the cable is pulled
  Advance(15.1);    // the next periodic check
  EXPECT_TRUE(PopupShown());
  EXPECT_FALSE(DeviceServices::InternetReachable());
  *online = true;
  Advance(1.1);
  EXPECT_FALSE(icm->isShowPopup);
}

TEST_F(ConnectivityTest, TheLookupAnswerDecidesTheVerdictAndTheBannerRequest) {
  struct Case {
    int status;
    const char* body;
    bool before;
    bool after;
    int banners;
  };
  const Case cases[] = {
      {200, R"({"country":"Vietnam","countryCode":"VN"})", false, true, 1},
      {200, R"({"country":"Viet Nam","countryCode":"vn"})", false, true, 1},
      {200, R"({"country":"United States","countryCode":"US"})", true, false, 0},
      {200, R"({"countryCode":""})", true, true, 0},
      {200, "", true, true, 0},
      {200, "not json at all", true, true, 0},
      {503, "busy", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TearDown();
    SetUp();
    Answer(c.status, c.body);
    InternetConnectionManager::IsLocationVietNam = c.before;
    Wake();
    ASSERT_TRUE(WaitForLookups(1));
    EXPECT_EQ(InternetConnectionManager::IsLocationVietNam, c.after);
    EXPECT_EQ(BannerRequests(), c.banners);
    if (c.banners) {
      const auto& extras = sdk::AdNetworks::Local().Requests().back().extras;
      EXPECT_EQ(extras.count("collapsible"), c.after ? 0u : 1u) << "no collapsible banner in Vietnam";
    }
  }
}

TEST_F(ConnectivityTest, AnUnreachableServiceCountsAsNotVietnamAndStillAsksForABanner) {
  InternetConnectionManager::IsLocationVietNam = true;
  InternetConnectionManager* icm = Scenes::BuildNoInternetPopup();
  icm->geoEndpoint = "http://127.0.0.1:1";  // nothing listens there
  icm->gameObject->SetActive(true);
  ASSERT_TRUE(WaitReal([] { return BannerRequests() > 0; }));
  EXPECT_FALSE(InternetConnectionManager::IsLocationVietNam);
}

TEST_F(ConnectivityTest, OfflineShowsThePopupAndRecoveryClosesItWithAFreshLookup) {
  DeviceServices::networkOverride = false;
  InternetConnectionManager* icm = Wake();
  Frame();  // first check at the first frame
  EXPECT_TRUE(icm->isShowPopup);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(icm->checkInternetInterval, 1.f);
  Advance(0.36);
  EXPECT_TRUE(icm->canClose);
  ASSERT_TRUE(WaitForLookups(1));  // the start-up lookup
  const int before = lookups_;

  DeviceServices::networkOverride = true;
  Advance(1.0);  // the next check, one second after the last
  EXPECT_FALSE(icm->isShowPopup);
  EXPECT_EQ(icm->checkInternetInterval, 15.f);
  ASSERT_TRUE(WaitForLookups(before + 1));
  Advance(0.4);
  EXPECT_FALSE(PopupShown());

  // Online, the checks come every 15 s: an outage now is seen only then.
  DeviceServices::networkOverride = false;
  Advance(13.5);
  EXPECT_FALSE(PopupShown());
  Advance(1.0);
  EXPECT_TRUE(PopupShown());
}

TEST_F(ConnectivityTest, RetryIsAcceptedOncePerAppearance) {
  DeviceServices::networkOverride = false;
  InternetConnectionManager* icm = Wake();
  Advance(0.4);
  ASSERT_TRUE(icm->canClose);
  ASSERT_TRUE(Press("Retry"));
  EXPECT_FALSE(icm->canClose);
  EXPECT_TRUE(icm->isShowPopup) << "closing";
  icm->Retry();  // the second press in this appearance
  Advance(0.4);
  // The retry's own check found no network: the popup is back, showing, and
  // does not take another retry until it is fully shown.
  EXPECT_TRUE(icm->isShowPopup);
  EXPECT_FALSE(icm->isCanRetry);
  EXPECT_FALSE(icm->canClose);
  icm->Retry();
  Advance(0.4);
  EXPECT_TRUE(icm->canClose) << "shown, not closing";
  EXPECT_TRUE(icm->isCanRetry);
}

TEST_F(ConnectivityTest, TheRemoteSwitchTurnsTheMonitorOff) {
  RemoteConfigControl* rc = ReadyRemoteConfig();
  rc->require_internet = 0;
  DeviceServices::networkOverride = false;
  InternetConnectionManager* icm = Wake();
  Advance(2);
  EXPECT_FALSE(icm->isShowPopup);
  rc->require_internet = 1;
  Advance(25.1);  // the wait before the next check is the starting 25 s
  EXPECT_TRUE(icm->isShowPopup);
}

TEST(CountryDataTest, ReadsTheTwoMembersAndNothingElse) {
  EXPECT_EQ(CountryData::FromJson(R"({"country":"Vietnam","countryCode":"VN","query":"1.2.3.4"})").countryCode, "VN");
  EXPECT_EQ(CountryData::FromJson(R"({"country":"Vietnam","countryCode":"VN"})").country, "Vietnam");
  EXPECT_EQ(CountryData::FromJson(R"({"countryCode":7})").countryCode, "");
  EXPECT_EQ(CountryData::FromJson("[1,2]").countryCode, "");
}

}  // namespace
