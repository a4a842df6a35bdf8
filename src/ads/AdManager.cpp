/*
 * Runs full-screen adverts through the mediation SDK from loading to closing. Start initialises
 * the SDK, whose answer registers the callbacks and requests the first adverts; a hide requests
 * the next one, and a failed load is retried after a growing delay. A show request passes its
 * checks, waits under the loading cover and then goes to the SDK, whose callbacks handle the
 * sound, the reports and the caller's action, held in a static slot. Interstitials are also paced
 * by doneAdsInterval, which closes on a show and reopens when the newest wait ends.
 */
#include "ads/AdManager.hpp"

#include <algorithm>
#include <cctype>

#include "ads/AdAudio.hpp"
#include "ads/AdsManager.hpp"
#include "analytics/TrackerController.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

namespace {
// The pointer leads into the Database instance, so it is fetched at each use and checked for null.
GameData* Profile() { return Database::instance ? &Database::instance->database : nullptr; }

// The lowest profile level that gets interstitials: with 3, level 2 is refused and level 3 passes.
int CountAdsEnable() {
  return RemoteConfigControl::instance ? RemoteConfigControl::instance->count_ads_enable
                                       : RemoteConfigControl::kCountAdsEnable;
}

std::string Setting(const char* pointer) {
  std::string value = sdk::BuildSettings::GetString(pointer, "");
  if (value.empty()) Debug::LogWarning(std::string("AdManager: no build setting ") + pointer);
  return value;
}

void SendAdStatus(Analytics::AD_ACTION action, Analytics::AD_RESULT result, Analytics::AD_INTERNET internet,
                  const std::string& position) {
  Analytics::Feature_AD_STATUS record;
  record.action_name = action;
  record.status_result = result;
  record.status_internet = internet;
  record.status_Ad_position = position;
  Tracker::LogEvent(record);
}

void HideLoadingCover() {
  if (AdManager::screen.cover) AdManager::screen.cover(false);
}

void ShowLoadingCover() {
  if (AdManager::screen.cover) AdManager::screen.cover(true);
}

// With no hook the action runs before After returns, so a show request then reaches the SDK inside
// the caller's own call.
void After(float seconds, std::function<void()> action) {
  if (AdManager::screen.after) AdManager::screen.after(seconds, std::move(action));
  else action();
}
}  // namespace

void AdManager::Awake() {
  SingletonComponent::Awake();
  if (IsDuplicate()) return;
  SdkKey = Setting("/ads/mediation/sdk_key");
  InterstitialAdUnitId = Setting("/ads/mediation/interstitial");
  RewardedAdUnitId = Setting("/ads/mediation/rewarded");
  BannerAdUnitId = Setting("/ads/mediation/banner");
}

// The flag is cleared before the base teardown, so an SDK callback arriving later sees false in
// its shared copy and leaves this object alone.
void AdManager::OnDestroy() {
  *alive_ = false;
  SingletonComponent::OnDestroy();
}

bool AdManager::IsInternetReady() { return DeviceServices::InternetReachable(); }

// A negative remote value becomes 0, so the waits never get a negative length.
float AdManager::AdsIntervalSeconds() {
  int seconds =
      RemoteConfigControl::instance ? RemoteConfigControl::instance->ads_interval : RemoteConfigControl::kAdsInterval;
  return static_cast<float>(std::max(0, seconds));
}

void AdManager::LogEventFirebase(const std::string& eventName) { Tracker::LogEventFirebase(eventName); }

// ---- Start-up ----
void AdManager::Start() {
  // The copy shares ownership of the flag, which therefore outlives the manager: the callback can
  // test it without touching this.
  auto alive = alive_;
  auto& sdk = sdk::AdNetworks::Mediation();
  sdk.SetSdkKey(SdkKey);
  sdk.InitializeSdk([this, alive] {
    if (*alive) OnSdkInitialized();
  });
  StartCoroutine(WaitAdsStartDelay());
  StartCoroutine(CoGetRenderTypeWhenProfileReady());
}

// The first wait is the stored interval when there is one: the stored copies
// come in when the remote configuration's dependency check answers, a frame
// or so after start, so the wait reads the interval only then (counting the
// time already gone from the start).
Routine AdManager::WaitAdsStartDelay() {
  // The token marks this wait as the newest. If CloseAdsInterval runs again meanwhile, the
  // comparison at the end fails and the gate is left to the later wait.
  const int token = CloseAdsInterval();
  const int64_t startUs = Time::unscaledTimeUs;
  // With no remote configuration object there is nothing to wait for; otherwise the wait ends on
  // settling or after 5 s, whichever comes first.
  auto settled = [startUs] {
    const auto* rc = RemoteConfigControl::instance;
    return !rc || rc->HasSettled() || Time::unscaledTimeUs - startUs >= kSettleWaitUs;
  };
  co_await WaitUntil{settled};
  // Microseconds to seconds. With an interval of 30 s and 2 s gone, 28 s remain; with an interval
  // of 3 s and 5 s gone, the max gives 0.
  const float gone = static_cast<float>(Time::unscaledTimeUs - startUs) / 1e6f;
  co_await WaitForSecondsRealtime{std::max(0.f, AdsIntervalSeconds() - gone)};
  if (token == intervalToken_) doneAdsInterval = true;
}

// GetRenderType writes into the profile, so it has to wait for the load. Only a first session
// asks; later sessions leave the value as it is.
Routine AdManager::CoGetRenderTypeWhenProfileReady() {
  // The manager may start before the game scene has read the profile.
  auto profileRead = [] { return Database::instance && Database::instance->isLoaded; };
  co_await WaitUntil{profileRead};
  if (Database::instance->isFirstSession) GetRenderType();
}

// Each set of callbacks is registered before its load is requested, so a load result cannot arrive
// without a handler.
void AdManager::OnSdkInitialized() {
  Debug::Log("AdManager: mediation SDK initialized");
  RegisterInterstitialCallbacks();
  LoadInterstitial();
  RegisterRewardedCallbacks();
  LoadRewardedAd();
}

// ---- Render type ----
void AdManager::GetRenderType() {
  Debug::Log("GetRenderType");
  sdk::Services::Attribution().GetAttribution([](const std::optional<sdk::InstallAttribution>& attribution) {
    // Looked up when the answer arrives, so no profile pointer is held between the question and
    // the answer.
    GameData* data = Profile();
    if (!data) {
      Debug::LogWarning("GetRenderType: no profile loaded; render type left as it is");
      return;
    }
    if (!attribution) {
      data->renderType = 1;
      Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE::render_type, "1");
      return;
    }
    std::string campaign = attribution->campaign;
    // Upper-casing a copy makes the match ignore case: "Rough_1" becomes "ROUGH_1" and gives type
    // 2, while "smooth" gives type 1. The unsigned char parameter matters because toupper is
    // undefined for negative values.
    std::transform(campaign.begin(), campaign.end(), campaign.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (campaign.find("ROUGH") == std::string::npos) {
      data->renderType = 1;
      return;
    }
    data->renderType = 2;
    Tracker::SetUserProperties(Analytics::USER_PROPERTIES_TYPE::render_type, "2");
  });
}

// ---- Pacing and loading ----
void AdManager::RestartAdsInterval() { StartCoroutine(WaitAdsInterval(AdsIntervalSeconds())); }

// Overlapping waits: the gate opens when the latest one ends, never earlier.
Routine AdManager::WaitAdsInterval(float seconds) {
  // Say this wait holds token 4 and a second one starts with token 5. When the first ends, 4 no
  // longer equals intervalToken_ and the gate stays closed; the second opens it.
  const int token = CloseAdsInterval();
  co_await WaitForSecondsRealtime{seconds};
  if (token == intervalToken_) doneAdsInterval = true;
}

// Earlier waits are not stopped; they run out and find their token outdated. Called by itself this
// leaves the gate closed with nothing to reopen it, so a new wait has to follow.
int AdManager::CloseAdsInterval() {
  doneAdsInterval = false;
  return ++intervalToken_;
}

void AdManager::LoadInterstitial() { sdk::AdNetworks::Mediation().LoadInterstitial(InterstitialAdUnitId); }
void AdManager::LoadRewardedAd() { sdk::AdNetworks::Mediation().LoadRewardedAd(RewardedAdUnitId); }

// The counter belongs to one format and is zeroed by that format's onLoaded. It is raised before
// use, so the delays run 2, 4, 8, 16, 32 and then 64 s from the sixth failure on. Capping the
// exponent also keeps the shift in range however long the failures last.
void AdManager::ScheduleRetry(sdk::AdFormat format, int& attempt) {
  ++attempt;
  float delay = static_cast<float>(1 << std::min(kMaxRetryExponent, attempt));
  StartCoroutine(CoRetryLoad(format, delay));
}

Routine AdManager::CoRetryLoad(sdk::AdFormat format, float delay) {
  co_await WaitForSeconds{delay};
  if (format == sdk::AdFormat::Rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
}

// ---- Interstitial ----
void AdManager::ShowInterstitialAd(std::function<void()> ClosedEvent, const std::string& position) {
  // Holds ClosedEvent by reference, so it may be used only before this call returns; the delayed
  // action below takes its own copy.
  auto close = [&ClosedEvent] {
    if (ClosedEvent) ClosedEvent();
  };
  AdsManager::Instance()->BlockAppOpenAd();
  GameData* data = Profile();
  if (!data) Debug::LogWarning("ShowInterstitialAd: no profile loaded; no advert");
  // The null test must come first, as the other two conditions read through data.
  if (!data || data->noAds || data->level < CountAdsEnable()) return close();
  // Kept for the reports that follow: ReportNotReady below, or TrackingInterstitialAdClose after
  // the hide.
  forceAdsPosition = position;
  // A request inside the interval ends without a not-ready report, since the advert's readiness
  // was not even asked.
  if (!doneAdsInterval) return close();

  if (sdk::AdNetworks::Mediation().IsInterstitialReady(InterstitialAdUnitId)) {
    ShowLoadingCover();
    auto alive = alive_;
    // This action can run after the manager is gone. Even then it takes the cover down and runs
    // ClosedEvent, so the caller is not left waiting.
    After(kShowDelay, [this, alive, ClosedEvent] {
      if (*alive) return ShowInterstitialStep(ClosedEvent);
      HideLoadingCover();
      if (ClosedEvent) ClosedEvent();
    });
    return;
  }

  close();
  ReportNotReady(false);
  Debug::Log("Show Ads - Ads not ready");
}

// Second half of a show request, run after the cover delay. The pacing gate closes here and not at
// the request, so a request that ends earlier does not delay the next advert. The hide or the
// display failure later starts the wait that reopens it.
void AdManager::ShowInterstitialStep(std::function<void()> ClosedEvent) {
  if (interstitialAdClosedEvent) {
    // One interstitial is already up with its closed action pending. Taking
    // the slot would lose that action, so this request ends without an advert.
    Debug::Log("Show Ads - an interstitial is already showing");
    HideLoadingCover();
    if (ClosedEvent) ClosedEvent();
    return;
  }
  // Stored before the SDK call, so a callback fired from within ShowInterstitial already finds it.
  interstitialAdClosedEvent = std::move(ClosedEvent);
  CloseAdsInterval();
  AdsManager::Instance()->isAdShowing = true;
  HideLoadingCover();
  sdk::AdNetworks::Mediation().ShowInterstitial(InterstitialAdUnitId);
}

// The slot is emptied before the action runs, so the action may lead to another interstitial
// without that one being taken for already showing or its closed action being wiped.
void AdManager::InvokeInterstitialClosed() {
  auto action = std::move(interstitialAdClosedEvent);
  // A moved-from std::function has an unspecified value, so the slot is cleared explicitly.
  interstitialAdClosedEvent = nullptr;
  if (action) action();
}

// One miss sends two events and a status record. For an interstitial on an offline device:
// "InterstitialNotReady_InternetNotReady", then the record with _fail and _no, then plain
// "InterstitialNotReady".
void AdManager::ReportNotReady(bool rewarded) {
  const bool online = IsInternetReady();
  const std::string prefix = rewarded ? "RewardedVideoAdNotReady" : "InterstitialNotReady";
  LogEventFirebase(prefix + (online ? "_InternetReady" : "_InternetNotReady"));
  SendAdStatus(rewarded ? Analytics::AD_ACTION::_ads_reward : Analytics::AD_ACTION::_force_ads,
               Analytics::AD_RESULT::_fail, online ? Analytics::AD_INTERNET::_yes : Analytics::AD_INTERNET::_no,
               rewarded ? rewardAdsPosition : forceAdsPosition);
  LogEventFirebase(prefix);
}

// One set of callbacks serves successive interstitials; a show request is tied to them only
// through the static slot and forceAdsPosition.
void AdManager::RegisterInterstitialCallbacks() {
  auto alive = alive_;
  sdk::MediationFullscreenCallbacks cb;
  cb.onLoaded = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) interstitialRetryAttempt = 0;
  };
  cb.onLoadFailed = [this, alive](const std::string&, const sdk::MediationErrorInfo&) {
    if (*alive) ScheduleRetry(sdk::AdFormat::Interstitial, interstitialRetryAttempt);
  };
  cb.onDisplayed = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) OnInterstitialDisplayed();
  };
  cb.onDisplayFailed = [this, alive](const std::string&, const sdk::MediationErrorInfo&, const sdk::MediationAdInfo&) {
    if (*alive) OnInterstitialDisplayFailed();
  };
  cb.onHidden = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) OnInterstitialHidden();
  };
  cb.onClicked = [](const std::string&, const sdk::MediationAdInfo&) {};
  cb.onRevenuePaid = [this, alive](const std::string&, const sdk::MediationAdInfo& info) {
    if (*alive) ImpressionSuccessEvent(&info);
  };
  sdk::AdNetworks::Mediation().SetInterstitialCallbacks(std::move(cb));
}

void AdManager::OnInterstitialDisplayed() { AdAudio::SetGlobalVolume(0); }

// The sound is back, a new interval is running and the next advert is requested before the closed
// action runs, so whatever that action starts finds this state in place.
void AdManager::OnInterstitialHidden() {
  AdsManager* ads = AdsManager::Instance();
  ads->StartCoroutine(ads->UnlockAppOpenAd(kUnlockAppOpenDelay));
  AdAudio::SetGlobalVolume(1);
  RestartAdsInterval();
  LoadInterstitial();
  InvokeInterstitialClosed();
  TrackingInterstitialAdClose();
}

// ShowInterstitialStep has already closed the gate and outdated the earlier waits, so without a
// restart here the failed show could block later interstitials.
void AdManager::OnInterstitialDisplayFailed() {
  InvokeInterstitialClosed();
  RestartAdsInterval();
  LoadInterstitial();
}

// ---- Rewarded ----
void AdManager::ShowRewardedAd(std::function<void()> succeededEvent, const std::string& position,
                               std::function<void()> failedEvent) {
  AdsManager::Instance()->BlockAppOpenAd();
  rewardAdsPosition = position;
  if (sdk::AdNetworks::Mediation().IsRewardedAdReady(RewardedAdUnitId)) {
    ShowLoadingCover();
    auto alive = alive_;
    After(kShowDelay, [this, alive, succeededEvent] {
      HideLoadingCover();
      if (!*alive) return;
      // The slot is filled only when the delay ends, replacing the action that the previous
      // rewarded advert left there.
      rewardedAdSucceededEvent = succeededEvent;
      ShowRewardedStep();
    });
    return;
  }
  if (failedEvent) failedEvent();
  DeviceServices::ShowToast(kNoVideoMessage);
  ReportNotReady(true);
}

void AdManager::ShowRewardedStep() { sdk::AdNetworks::Mediation().ShowRewardedAd(RewardedAdUnitId); }

// onReceivedReward alone grants the reward. onHidden also fires without one, so an advert closed
// early pays nothing.
void AdManager::RegisterRewardedCallbacks() {
  auto alive = alive_;
  sdk::MediationFullscreenCallbacks cb;
  cb.onLoaded = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) rewardedRetryAttempt = 0;
  };
  cb.onLoadFailed = [this, alive](const std::string&, const sdk::MediationErrorInfo&) {
    if (*alive) ScheduleRetry(sdk::AdFormat::Rewarded, rewardedRetryAttempt);
  };
  cb.onDisplayed = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) OnRewardedDisplayed();
  };
  cb.onDisplayFailed = [this, alive](const std::string&, const sdk::MediationErrorInfo&, const sdk::MediationAdInfo&) {
    if (*alive) OnRewardedDisplayFailed();
  };
  cb.onHidden = [this, alive](const std::string&, const sdk::MediationAdInfo&) {
    if (*alive) OnRewardedHidden();
  };
  cb.onClicked = [](const std::string&, const sdk::MediationAdInfo&) {};
  cb.onReceivedReward = [this, alive](const std::string&, const sdk::MediationReward&, const sdk::MediationAdInfo&) {
    if (*alive) OnRewardedAdReceivedRewardEvent();
  };
  cb.onRevenuePaid = [this, alive](const std::string&, const sdk::MediationAdInfo& info) {
    if (*alive) ImpressionSuccessEvent(&info);
  };
  sdk::AdNetworks::Mediation().SetRewardedCallbacks(std::move(cb));
}

// The success status goes out when the advert appears, not when the reward is granted.
void AdManager::OnRewardedDisplayed() {
  AdAudio::SetGlobalVolume(0);
  SendAdStatus(Analytics::AD_ACTION::_ads_reward, Analytics::AD_RESULT::_succeed, Analytics::AD_INTERNET::NONE,
               rewardAdsPosition);
}

// The count has to rise before TrackingRewardGranted, which reads it as including this reward.
// Restarting the interval means that a rewarded view also postpones the next interstitial.
void AdManager::OnRewardedAdReceivedRewardEvent() {
  StartCoroutine(CoRewardWait());
  RestartAdsInterval();
  if (GameData* data = Profile())
    data->countRewardAds += 1;
  else
    Debug::LogWarning("AdManager: reward granted with no profile loaded; not counted");
  AdAudio::SetGlobalVolume(1);
  LogEventFirebase("OnRewardedAdClosed");
  TrackingRewardGranted();
}

Routine AdManager::CoRewardWait() {
  co_await WaitForSecondsRealtime{kRewardDelay};
  if (rewardedAdSucceededEvent) {
    auto action = rewardedAdSucceededEvent;  // kept: a copy runs, so the action may replace itself
    action();
  }
}

// Restores the sound as well, for adverts closed without a reward; after a reward the volume is
// already 1 and setting it again changes nothing.
void AdManager::OnRewardedHidden() {
  AdsManager* ads = AdsManager::Instance();
  ads->StartCoroutine(ads->UnlockAppOpenAd(kUnlockAppOpenDelay));
  AdAudio::SetGlobalVolume(1);
  LoadRewardedAd();
}

void AdManager::OnRewardedDisplayFailed() {
  LoadRewardedAd();
  AdAudio::SetGlobalVolume(1);
  SendAdStatus(Analytics::AD_ACTION::_ads_reward, Analytics::AD_RESULT::_fail, Analytics::AD_INTERNET::_yes,
               rewardAdsPosition);
  LogEventFirebase("OnRewardedAdFailedToShow");
}

// ---- Banner ----
void AdManager::SetBannerVisibility(bool flag) {
  // Records what was asked for, not what the SDK confirms; IsBannerVisible returns this.
  bannerVisible = flag;
  auto& sdk = sdk::AdNetworks::Mediation();
  if (flag) {
    sdk.ShowBanner(BannerAdUnitId);
    Debug::Log("ShowBanner");
  } else {
    sdk.HideBanner(BannerAdUnitId);
    Debug::Log("HideBanner");
  }
  Debug::Log(std::string("SetBannerVisibility ") + (flag ? "True" : "False"));
}

// The callbacks are set before the delayed creation starts, so the banner's first load already has
// its handler.
void AdManager::InitializeBannerAds() {
  auto alive = alive_;
  sdk::MediationBannerCallbacks cb;
  cb.onLoaded = [](const std::string&, const sdk::MediationAdInfo&) { Debug::Log("Load success"); };
  cb.onRevenuePaid = [this, alive](const std::string&, const sdk::MediationAdInfo& info) {
    if (*alive) ImpressionSuccessEvent(&info);
  };
  sdk::AdNetworks::Mediation().SetBannerCallbacks(std::move(cb));
  StartCoroutine(CoCreateBanner());
}

Routine AdManager::CoCreateBanner() {
  co_await WaitForSeconds{kBannerCreateDelay};
  sdk::AdNetworks::Mediation().CreateBanner(BannerAdUnitId, sdk::BannerPosition::BottomCenter);
}
