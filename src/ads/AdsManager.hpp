#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "sdk/ad_network/AdSdk.hpp"
#include "engine/singleton_component.hpp"

// Whether adverts may use the player's data; the consent flow sets it before
// the SDKs start, and every advert request carries it.
enum class AdConsentMode { Personalised, NonPersonalised };

// Drives the direct network SDK: the app-open advert (start-up and every
// return to the game) and the bottom banner, collapsible outside Vietnam.
//
// ShowAppOpenAd contract: `actionDone`, when given, runs exactly once — at
// once when no advert is shown, or when the shown advert is dismissed or
// fails to present.
class AdsManager : public SingletonComponent<AdsManager> {
 public:
  static constexpr float kDelayShowOpenAd = 2.f;        // resume adverts start after this (game time)
  static constexpr float kBannerStartDelay = 2.f;       // real time after SDK start
  static constexpr int kMaxRetryDelay = 6;              // seconds
  static constexpr int kAppOpenMaxAgeSeconds = 2 * 3600;
  static constexpr const char* kOpenAdFormat = "Open_Ad";
  static constexpr const char* kBannerFormat = "Banner";

  std::string ad_id_banner;   // settings of the build ("/ads/direct/...")
  std::string ad_id_openapp;
  std::shared_ptr<sdk::DirectAppOpenAd> appOpenAd;
  std::shared_ptr<sdk::DirectBannerView> bannerView;
  int bannerRetryAttempt = 0;
  int appOpenRetryAttemp = 0;
  bool blockAppOpenAd = false;
  bool isShowingBannerAd = true;
  std::function<void()> OnAppOpenAdClosed;
  Clock::TimePoint appOpenAdLoadTime = Clock::TimePoint::min();
  bool isAdShowing = false;
  bool delayShowOpenAd = false;
  bool isShowingAppOpenAds = false;

  // Set by the connectivity and location check; no "collapsible" banner in Vietnam.
  static inline bool isLocationVietNam = false;
  static void SetLocationVietNam(bool inVietnam) { isLocationVietNam = inVietnam; }
  // Set by the consent flow; non-personalised until it says otherwise.
  static inline AdConsentMode consentMode = AdConsentMode::NonPersonalised;
  static void SetConsentMode(AdConsentMode mode);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;

  void LoadAdmod();
  void ShowAppOpenAd(std::function<void()> actionDone, const std::string& position);
  // Blocks app-open adverts and cancels a pending unlock, so an unlock started
  // for an earlier advert cannot clear the block of a later one.
  void BlockAppOpenAd();
  // Timed routine: after `delayTime` real seconds, app-open adverts are allowed
  // again, unless a newer block or unlock came in meanwhile (one pending unlock).
  Routine UnlockAppOpenAd(float delayTime);
  // The player bought no-ads: from the profile in memory, else from the stored
  // one (the splash runs before the game scene reads the profile).
  static bool NoAds();
  void LoadAppOpenAd();
  void LoadBannerAdNoneDelay();
  void SetBannerAdVisibility(bool flag);
  // Hides the banner while it is not wanted or an app-open advert is up.
  void ApplyBannerVisibility();

  // Revenue reporting of one direct-network impression.
  void ImpressionSuccessEvent(const sdk::DirectAdValue* adValue, const std::string& placement,
                              const std::string& ad_unit_id);

  // The request every advert load uses: consent mode plus `extras`.
  static sdk::AdRequest BuildRequest(std::map<std::string, std::string> extras = {});
  static int RetryDelaySeconds(int attempt);  // min(6, max(1, 2^attempt))

 private:
  Routine DelayShowOpenAd();
  Routine LoadBannerAdDelay(float delayTime);
  Routine CoRetryAppOpen(float delay);
  void OnSdkInitialized();
  void LoadBannerAd();
  void DestroyBanner();
  void OnAppOpenLoaded(std::shared_ptr<sdk::DirectAppOpenAd> ad, std::optional<sdk::DirectAdError> error);
  void RegisterAppOpenCallbacks(sdk::DirectAppOpenAd& ad);
  void RegisterBannerCallbacks(sdk::DirectBannerView& banner);
  void ReportFormatEvent(const char* eventName, const sdk::DirectAdValue& value, const char* format,
                         const std::string& unit);
  // Runs `work` on the main thread through the dispatcher, unless this component is gone by then.
  void OnMainThread(std::function<void()> work);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int unlockToken_ = 0;  // bumped by every block and unlock; only the latest unlock acts
};
