#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "analytics/ConversionAPIManager.hpp"
#include "analytics/loopback_server.hpp"
#include "analytics/sdk_fixture.hpp"

using namespace tl_test;
using CAM = ConversionAPIManager;

namespace {
// A token of the usual shape: three base64url parts joined by dots.
const std::string kToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ0ZXN0LWFwcCJ9.c2lnbmF0dXJlLW9mLXRoZS10ZXN0";

class ConversionApiTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    ::unsetenv(CAM::kTokenEnv);
    loopback_.server.Post("/v2/conversion", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++hits_;
      body_ = req.body;
      auth_ = req.get_header_value("Authorization");
      contentType_ = req.get_header_value("Content-Type");
      res.status = status_;
      res.set_content("{}", "application/json");
    });
    ASSERT_GT(loopback_.Start(), 0);
    manager = GameObject::Create("ConversionAPIManager")->AddComponent<ConversionAPIManager>();
    manager->endpoint = loopback_.Url("/v2/conversion");
  }
  void TearDown() override {
    loopback_.Stop();
    ::unsetenv(CAM::kTokenEnv);
    ServiceTest::TearDown();
  }
  void WriteToken() { WriteFile(dir / "secrets.json", R"({"conversion_api_token": ")" + kToken + R"("})"); }
  int Hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  bool WaitForAnswer(LogRecorder& log) {
    return PumpUntil([&] { return log.AnyContains("ConversionAPI") || log.AnyContains("API called"); });
  }

  ConversionAPIManager* manager = nullptr;
  std::mutex mutex_;
  std::string body_, auth_, contentType_;
  int status_ = 200;
  int hits_ = 0;

 private:
  LoopbackServer loopback_;
};
}  // namespace

TEST_F(ConversionApiTest, PostsTheThirteenFieldsInOrderWithTheBearerToken) {
  WriteToken();
  LogRecorder log;
  manager->CallEventAPI(CAM::EventType::APP_INSTALL, CAM::ConversionType::MOBILE_APP);
  ASSERT_TRUE(WaitForAnswer(log));
  const std::string unixNow = std::to_string(Clock::UnixSeconds(Clock::Now()));
  EXPECT_EQ(manager->timeStamp, unixNow);
  std::lock_guard lock(mutex_);
  EXPECT_EQ(hits_, 1);
  EXPECT_EQ(body_, "app_id=com.quillbeam.puzzlegames.hueloop&snap_app_id=" + manager->snapID +
                       "&timestamp=" + unixNow +
                       "&event_type=APP_INSTALL&event_conversion_type=MOBILE_APP&event_tag=appsignups"
                       "&transaction_id=&hashed_mobile_ad_id=&hashed_email=&hashed_phone_number=&hashed_idfv="
                       "&user_agent=&hashed_ip_address=");
  EXPECT_EQ(manager->snapID.size(), 36u);
  EXPECT_EQ(auth_, "Bearer " + kToken);
  EXPECT_EQ(contentType_, "application/x-www-form-urlencoded");
  EXPECT_TRUE(log.HasExact("LOG", "API called successfully!! "));
  EXPECT_FALSE(log.AnyContains(kToken));
}

TEST_F(ConversionApiTest, AnErrorStatusIsLoggedAsAFailure) {
  WriteToken();
  {
    std::lock_guard lock(mutex_);
    status_ = 401;
  }
  LogRecorder log;
  manager->CallEventAPI(CAM::EventType::LEVEL_COMPLETE, CAM::ConversionType::MOBILE_APP);
  ASSERT_TRUE(WaitForAnswer(log));
  EXPECT_TRUE(log.Has("ERROR", "LEVEL_COMPLETE failed with status 401"));
  EXPECT_FALSE(log.AnyContains("API called successfully"));
  EXPECT_FALSE(log.AnyContains(kToken));
}

TEST_F(ConversionApiTest, ARefusedConnectionIsLoggedAsAFailure) {
  WriteToken();
  manager->endpoint = "http://127.0.0.1:1/v2/conversion";  // nothing listens there
  LogRecorder log;
  manager->CallEventAPI(CAM::EventType::APP_OPEN, CAM::ConversionType::MOBILE_APP);
  ASSERT_TRUE(WaitForAnswer(log));
  EXPECT_TRUE(log.Has("ERROR", "ConversionAPI: APP_OPEN failed: "));
  EXPECT_FALSE(log.AnyContains("API called successfully"));
  EXPECT_FALSE(log.AnyContains(kToken));
}

TEST_F(ConversionApiTest, TheEnvironmentTokenServesToo) {
  ::setenv(CAM::kTokenEnv, kToken.c_str(), 1);
  LogRecorder log;
  manager->CallEventAPI(CAM::EventType::APP_OPEN, CAM::ConversionType::WEB);
  ASSERT_TRUE(WaitForAnswer(log));
  std::lock_guard lock(mutex_);
  EXPECT_EQ(auth_, "Bearer " + kToken);
  EXPECT_NE(body_.find("event_type=APP_OPEN&event_conversion_type=WEB&"), std::string::npos);
}

TEST_F(ConversionApiTest, WithoutAUsableTokenNothingIsSent) {
  struct Case {
    const char* what;
    std::string secrets;
    const char* logPart;
  } cases[] = {
      {"no secrets file", "", "no access token"},
      {"token absent", R"({"other": "x"})", "no access token"},
      {"broken secrets file", "{oops", "no access token"},
      {"header break in the token", R"({"conversion_api_token": "abc\r\nX-Evil: 1"})", "blanks or control"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir / "secrets.json");
    if (!c.secrets.empty()) WriteFile(dir / "secrets.json", c.secrets);
    LogRecorder log;
    manager->CallEventAPI(CAM::EventType::APP_INSTALL, CAM::ConversionType::MOBILE_APP);
    Advance(0.1);
    EXPECT_TRUE(log.AnyContains(c.logPart));
    EXPECT_FALSE(log.AnyContains("X-Evil"));
    EXPECT_EQ(Http::InFlight(), 0u);
  }
  EXPECT_EQ(Hits(), 0);
}

TEST_F(ConversionApiTest, EnumNamesAreTheWireNames) {
  EXPECT_STREQ(CAM::ToText(CAM::EventType::PURCHASE), "PURCHASE");
  EXPECT_STREQ(CAM::ToText(CAM::EventType::ACHIEVEMENT_UNLOCKED), "ACHIEVEMENT_UNLOCKED");
  EXPECT_EQ(static_cast<int>(CAM::EventType::APP_OPEN), 25);
  EXPECT_EQ(static_cast<int>(CAM::EventType::LEVEL_COMPLETE), 13);
  EXPECT_STREQ(CAM::ToText(CAM::ConversionType::OFFLINE), "OFFLINE");
  EXPECT_EQ(static_cast<int>(CAM::ConversionType::OFFLINE), 2);
}
