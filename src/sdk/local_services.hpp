#pragma once
#include "sdk/services.hpp"

namespace sdk {

// Analytics: "analytics", "user_property" and "screen_view" lines of the sink.
class LocalAnalytics : public AnalyticsSdk {
 public:
  void LogEvent(const std::string& name, const std::vector<Param>& params) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override { userId_ = id; }
  const std::string& UserId() const { return userId_; }

 private:
  std::string userId_;
};

// Attribution: "attribution" lines named by token, "ad_revenue" lines named by source.
class LocalAttribution : public AttributionSdk {
 public:
  void TrackEvent(const std::string& token) override;
  void TrackEvent(const std::string& token, double revenue, const std::string& currency) override;
  void TrackAdRevenue(const AdRevenue& record) override;
  void GetAttribution(std::function<void(const std::optional<InstallAttribution>&)> callback) override;

  // What GetAttribution answers (tests, console). Until set, the campaign of
  // the build settings ("/attribution/install_campaign"), or none without one.
  void SetInstallAttribution(std::optional<InstallAttribution> attribution) {
    install_ = std::move(attribution);
    installSet_ = true;
  }

 private:
  std::optional<InstallAttribution> install_;
  bool installSet_ = false;
};

// Social app events: "social" lines. Initialisation completes at once unless
// told to fail; the app-activation report is the line "activate_app".
class LocalSocial : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum) override;

  void SetInitFails(bool fails) { initFails_ = fails; }
  int ActivationCount() const { return activations_; }

 private:
  bool initialized_ = false;
  bool initFails_ = false;
  int activations_ = 0;
};

}  // namespace sdk
