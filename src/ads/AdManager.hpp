#pragma once
#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdPlacements.hpp"
#include "sdk/ad_network/AdSdk.hpp"
#include "engine/singleton_component.hpp"

// Drives the mediation SDK: keeps one interstitial and one rewarded advert
// loaded, paces interstitials, shows adverts on request and hands their
// outcome back, and reports paid impressions, closes and rewards.
//
// Call contracts:
// - ShowInterstitialAd: `ClosedEvent` runs exactly once, at once when no
//   advert is shown, else when the advert is dismissed or fails to display.
// - ShowRewardedAd: `succeededEvent` runs 0.1 s (real time) after the reward
//   is granted; `failedEvent` only when no advert is ready at the request.
class AdManager : public SingletonComponent<AdManager> {
 public:
  static constexpr int kMaxRetryExponent = 6;     // load retries wait 2^min(6, n) s
  static constexpr float kShowDelay = 1.f;        // the loading cover, game time
  static constexpr int64_t kSettleWaitUs = 5'000'000;  // longest wait for the remote values at start
  static constexpr float kRewardDelay = 0.1f;     // reward to success action, real time
  static constexpr float kUnlockAppOpenDelay = 5;  // app-open stays blocked after a hide
  static constexpr float kBannerCreateDelay = 1.f;
  // Told to the player when a rewarded advert is asked for and none is ready.
  static constexpr const char* kNoVideoMessage = "No video available right now";

  bool doneAdsInterval = true;
  bool adsEnable = true;  // cleared by the cheat panel
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool bannerVisible = false;
  std::array<std::string, 4> Network_Admob{"Google AdMob", "Google AdMob Native", "AdMob Native", "AdMob"};

  // The screen around an advert, wired from above (the UI's screen-effects
  // object): the "loading advert" cover, and an action after a delay of game
  // time that outlives this manager. Unwired, no cover and no delay.
  struct Screen {
    std::function<void(bool shown)> cover;
    std::function<void(float seconds, std::function<void()> action)> after;
  };
  static inline Screen screen;
  static inline std::function<void()> interstitialAdClosedEvent;
  static inline std::function<void()> rewardedAdSucceededEvent;
  static inline std::string forceAdsPosition;
  static inline std::string rewardAdsPosition;

  // Settings of the build ("/ads/mediation/..." in the build settings).
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowInterstitialAd(std::function<void()> ClosedEvent, const std::string& position);
  void ShowRewardedAd(std::function<void()> succeededEvent, const std::string& position,
                      std::function<void()> failedEvent = {});
  void SetBannerVisibility(bool flag);
  bool IsBannerVisible() const { return bannerVisible; }
  // Creates the mediation banner (no screen asks for it; the visible banner
  // is the direct network's).
  void InitializeBannerAds();

  static void GetRenderType();
  // A parameterless analytics event, dropped until the remote configuration is up.
  static void LogEventFirebase(const std::string& eventName);

  // Revenue and milestone reporting of the mediation network.
  void ImpressionSuccessEvent(const sdk::MediationAdInfo* adInfo);
  void TrackingInterstitialAdClose();
  void TrackingRewardGranted();

  // The interval wait: doneAdsInterval is false until ads_interval real seconds pass.
  void RestartAdsInterval();
  // The device reports some network (carrier or local).
  static bool IsInternetReady();

 private:
  Routine WaitAdsStartDelay();
  Routine WaitAdsInterval(float seconds);
  Routine CoGetRenderTypeWhenProfileReady();
  Routine CoRetryLoad(sdk::AdFormat format, float delay);
  Routine CoRewardWait();
  Routine CoCreateBanner();

  void OnSdkInitialized();
  void RegisterInterstitialCallbacks();
  void RegisterRewardedCallbacks();
  void LoadInterstitial();
  void LoadRewardedAd();
  void ScheduleRetry(sdk::AdFormat format, int& attempt);
  void ShowInterstitialStep(std::function<void()> ClosedEvent);
  void ShowRewardedStep();
  void InvokeInterstitialClosed();
  void ReportNotReady(bool rewarded);
  static float AdsIntervalSeconds();
  // Closes the pacing gate and supersedes every pending interval wait.
  int CloseAdsInterval();

  // Interstitial callbacks.
  void OnInterstitialDisplayed();
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();
  // Rewarded callbacks.
  void OnRewardedDisplayed();
  void OnRewardedAdReceivedRewardEvent();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed();

  // Guards SDK callbacks that outlive this component.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int intervalToken_ = 0;
};
