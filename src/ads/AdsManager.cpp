/*
 * Loads, shows and retries the direct network's app-open advert and bottom banner, and reports
 * what each paid impression earned. LoadAdmod starts the SDK; its completion loads the app-open
 * advert at once and the banner after a delay. SDK callbacks check the shared alive_ flag and then
 * hand their work to the main thread through OnMainThread, which checks it again. App-open and
 * banner state meet in ApplyBannerVisibility, so a change to either flag it reads must be followed
 * by a call to it. Paid callbacks end in ImpressionSuccessEvent, which also feeds the stored sums
 * of AdRevenue.
 */
#include "ads/AdsManager.hpp"

#include <algorithm>
#include <chrono>

#include "ads/AdManager.hpp"
#include "ads/AdRevenue.hpp"
#include "analytics/TrackerController.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/services.hpp"

namespace {

// A missing setting is only logged: the caller receives an empty string and carries on.
std::string Setting(const char* pointer) {
  std::string value = sdk::BuildSettings::GetString(pointer, "");
  if (value.empty()) Debug::LogWarning(std::string("AdsManager: no build setting ") + pointer);
  return value;
}
}  // namespace

bool AdsManager::NoAds() {
  if (Database::instance && Database::instance->isLoaded) return Database::instance->database.noAds;
  const std::optional<GameData> stored = Database::ReadStoredProfile();
  // Without a stored profile the player counts as not having bought no-ads.
  return stored && stored->noAds;
}

// Mediation is told at once, while the direct network learns of a change with the next request,
// because BuildRequest reads consentMode each time.
void AdsManager::SetConsentMode(AdConsentMode mode) {
  consentMode = mode;
  sdk::AdNetworks::Mediation().SetHasUserConsent(mode == AdConsentMode::Personalised);
}

sdk::AdRequest AdsManager::BuildRequest(std::map<std::string, std::string> extras) {
  // Non-personalised mode overwrites any "npa" entry the caller passed; personalised mode adds no
  // key.
  if (consentMode == AdConsentMode::NonPersonalised) extras["npa"] = "1";
  return sdk::AdRequest{std::move(extras)};
}

// Attempts 0, 1, 2 and 3 give 1, 2, 4 and 6 seconds. Raising a negative attempt to 0 matters
// because shifting by a negative count is undefined.
int AdsManager::RetryDelaySeconds(int attempt) {
  // 2^attempt, kept within [1, 6]; large attempts no longer shift.
  int delay = attempt >= 3 ? kMaxRetryDelay : (1 << std::max(0, attempt));
  return std::clamp(delay, 1, kMaxRetryDelay);
}

void AdsManager::Awake() {
  SingletonComponent::Awake();
  // A duplicate stops here, so its advert ids stay empty.
  if (IsDuplicate()) return;
  ad_id_banner = Setting("/ads/direct/banner");
  ad_id_openapp = Setting("/ads/direct/app_open");
}

void AdsManager::OnDestroy() {
  *alive_ = false;
  // Asked before the base OnDestroy, so that its teardown cannot change the answer.
  const bool registered = !IsDuplicate();
  SingletonComponent::OnDestroy();
  if (registered) DestroyBanner();
}

// The flag is captured as a shared_ptr so that it outlives the component. It is read when the work
// runs, not when it is posted, since the component may be destroyed between the two.
void AdsManager::OnMainThread(std::function<void()> work) {
  Dispatcher::Post([alive = alive_, work = std::move(work)] {
    if (*alive) work();
  });
}

// ---- SDK start ----
void AdsManager::LoadAdmod() {
  Debug::Log("LoadAdmod");
  sdk::AdNetworks::Direct().Initialize([this, alive = alive_] {
    if (*alive) OnMainThread([this] { OnSdkInitialized(); });
  });
  StartCoroutine(DelayShowOpenAd());
}

// Until this wait ends, OnApplicationPause ignores every resume.
Routine AdsManager::DelayShowOpenAd() {
  co_await WaitForSeconds{kDelayShowOpenAd};
  delayShowOpenAd = true;
}

void AdsManager::OnSdkInitialized() {
  LoadAppOpenAd();
  StartCoroutine(LoadBannerAdDelay(kBannerStartDelay));
}

// ---- App-open advert ----
void AdsManager::LoadAppOpenAd() {
  sdk::AdNetworks::Direct().LoadAppOpenAd(
      ad_id_openapp, sdk::ScreenOrientation::Portrait, BuildRequest(),
      [this, alive = alive_](std::shared_ptr<sdk::DirectAppOpenAd> ad, std::optional<sdk::DirectAdError> error) {
        if (!*alive) return;
        OnMainThread([this, ad, error] { OnAppOpenLoaded(ad, error); });
      });
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<sdk::DirectAppOpenAd> ad, std::optional<sdk::DirectAdError> error) {
  if (error || !ad) {
    // Counted before the delay is computed, so the first failure waits 2 seconds, the second 4 and
    // later ones 6.
    ++appOpenRetryAttemp;
    Debug::Log("AdsManager: app-open advert failed to load" + (error ? ": " + error->message : std::string()));
    StartCoroutine(CoRetryAppOpen(static_cast<float>(RetryDelaySeconds(appOpenRetryAttemp))));
    return;
  }
  appOpenAd = std::move(ad);
  appOpenAdLoadTime = Clock::Now();
}

Routine AdsManager::CoRetryAppOpen(float delay) {
  co_await WaitForSecondsRealtime{delay};
  LoadAppOpenAd();
}

// The refusals are checked before actionDone is moved away, because done refers to that parameter
// and would find it emptied afterwards.
void AdsManager::ShowAppOpenAd(std::function<void()> actionDone, const std::string& position) {
  auto done = [&actionDone] {
    if (actionDone) actionDone();
  };
  if (NoAds()) return done();
  // The minimum load time means "never loaded"; adding to it cannot overflow.
  const bool tooOld = Clock::Now() >= appOpenAdLoadTime + std::chrono::seconds(kAppOpenMaxAgeSeconds);
  if (blockAppOpenAd || isShowingAppOpenAds || tooOld) return done();
  // Before the first load the minimum time already makes tooOld true. This branch therefore serves
  // an advert that loaded less than two hours ago and has since been closed or failed to present.
  if (!appOpenAd) {
    done();
    AdManager::LogEventFirebase(AdManager::IsInternetReady() ? "OpenAdNotReady_InternetReady"
                                                                   : "OpenAdNotReady_InternetNotReady");
    AdManager::LogEventFirebase("InterstitialNotReady");
    return;
  }
  // The action and the callbacks must be in place before Show, as closing or failing is what runs
  // the action.
  OnAppOpenAdClosed = std::move(actionDone);
  RegisterAppOpenCallbacks(*appOpenAd);
  Debug::Log("AdsManager: showing the app-open advert" + (position.empty() ? std::string() : " at " + position));
  appOpenAd->Show();
}

void AdsManager::RegisterAppOpenCallbacks(sdk::DirectAppOpenAd& ad) {
  auto alive = alive_;
  ad.OnAdFullScreenContentClosed = [this, alive] {
    if (!*alive) return;
    // At once, before the resume that follows the advert can ask for another.
    BlockAppOpenAd();
    OnMainThread([this] {
      if (appOpenAd) appOpenAd->Destroy();
      appOpenAd = nullptr;
      // Cleared before ApplyBannerVisibility, which would otherwise keep the banner hidden.
      isShowingAppOpenAds = false;
      LoadAppOpenAd();
      ApplyBannerVisibility();
      // Moved out and the member reset before the call, so the action runs once, and a new action
      // stored by a nested ShowAppOpenAd is not wiped afterwards.
      auto action = std::move(OnAppOpenAdClosed);
      OnAppOpenAdClosed = nullptr;
      if (action) action();
    });
  };
  ad.OnAdFullScreenContentFailed = [this, alive](const sdk::DirectAdError& error) {
    if (!*alive) return;
    OnMainThread([this, error] {
      Debug::Log("AdsManager: app-open advert failed to present: " + error.message);
      if (appOpenAd) appOpenAd->Destroy();
      appOpenAd = nullptr;
      LoadAppOpenAd();
      auto action = std::move(OnAppOpenAdClosed);
      OnAppOpenAdClosed = nullptr;
      if (action) action();
    });
  };
  ad.OnAdFullScreenContentOpened = [this, alive] {
    if (!*alive) return;
    OnMainThread([this] {
      isShowingAppOpenAds = true;
      ApplyBannerVisibility();
    });
  };
  ad.OnAdImpressionRecorded = [] {};
  ad.OnAdPaid = [this, alive](const sdk::DirectAdValue& value) {
    if (!*alive) return;
    // The value is captured by copy because the reference belongs to the callback and the work
    // runs later.
    OnMainThread([this, value] {
      ImpressionSuccessEvent(&value, kOpenAdFormat, ad_id_openapp);
      ReportFormatEvent("rev_open_ad", value, kOpenAdFormat, ad_id_openapp);
    });
  };
}

void AdsManager::BlockAppOpenAd() {
  blockAppOpenAd = true;
  ++unlockToken_;
}

Routine AdsManager::UnlockAppOpenAd(float delayTime) {
  // If this unlock takes token 1 and a block arrives during the wait, the counter becomes 2; the
  // mismatch on waking leaves the block in place.
  const int token = ++unlockToken_;
  co_await WaitForSecondsRealtime{delayTime};
  if (token == unlockToken_) blockAppOpenAd = false;
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus || !delayShowOpenAd) return;
  if (isAdShowing) {
    isAdShowing = false;  // the resume that ends a mediation interstitial
    return;
  }
  // Coming back from the background shows an advert with no follow-up action; ShowAppOpenAd
  // applies the remaining refusals.
  ShowAppOpenAd(nullptr, "");
}

// ---- Banner ----
Routine AdsManager::LoadBannerAdDelay(float delayTime) {
  co_await WaitForSecondsRealtime{delayTime};
  // Checked after the wait, so a no-ads purchase made during the delay still prevents the load.
  if (!NoAds()) LoadBannerAd();
}

void AdsManager::LoadBannerAdNoneDelay() { LoadBannerAd(); }

void AdsManager::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView = nullptr;
}

void AdsManager::LoadBannerAd() {
  // The old view goes first, so that at most one banner is held.
  DestroyBanner();
  auto& sdk = sdk::AdNetworks::Direct();
  sdk::DirectAdSize size = sdk.AnchoredAdaptiveBannerSize(sdk::ScreenOrientation::Landscape, Screen::width());
  bannerView = sdk.CreateBannerView(ad_id_banner, size, sdk::AdPosition::Bottom);
  if (!bannerView) {
    Debug::LogError("AdsManager: the ad SDK made no banner");
    return;
  }
  // Registered before LoadAd so that no result of the load can be missed.
  RegisterBannerCallbacks(*bannerView);
  std::map<std::string, std::string> extras;
  if (!isLocationVietNam) extras["collapsible"] = "bottom";
  bannerView->LoadAd(BuildRequest(std::move(extras)));
}

void AdsManager::RegisterBannerCallbacks(sdk::DirectBannerView& banner) {
  auto alive = alive_;
  banner.OnBannerAdLoaded = [this, alive] {
    if (!*alive) return;
    OnMainThread([this] {
      // A banner that finishes loading under an app-open advert, or while unwanted, is hidden
      // here.
      ApplyBannerVisibility();
      AdManager::LogEventFirebase("OnBannerAdLoaded");
    });
  };
  banner.OnBannerAdLoadFailed = [this, alive](const sdk::DirectAdError&) {
    if (!*alive) return;
    OnMainThread([this] {
      ++bannerRetryAttempt;
      // The retry goes through the delayed path, which checks NoAds again and builds a new banner
      // view.
      StartCoroutine(LoadBannerAdDelay(static_cast<float>(RetryDelaySeconds(bannerRetryAttempt))));
      AdManager::LogEventFirebase("OnBannerAdFailedToLoad");
    });
  };
  banner.OnAdFullScreenContentOpened = [this, alive] {
    if (*alive) OnMainThread([] { AdManager::LogEventFirebase("OnBannerAdOpened"); });
  };
  banner.OnAdFullScreenContentClosed = [this, alive] {
    if (*alive) OnMainThread([] { AdManager::LogEventFirebase("OnBannerAdClosed"); });
  };
  banner.OnAdPaid = [this, alive](const sdk::DirectAdValue& value) {
    if (!*alive) return;
    OnMainThread([this, value] {
      ImpressionSuccessEvent(&value, kBannerFormat, ad_id_banner);
      ReportFormatEvent("rev_banner_ad", value, kBannerFormat, ad_id_banner);
    });
  };
}

void AdsManager::SetBannerAdVisibility(bool flag) {
  // The wish is stored even without a banner or under an app-open advert, and takes effect at the
  // next ApplyBannerVisibility.
  isShowingBannerAd = flag;
  ApplyBannerVisibility();
}

void AdsManager::ApplyBannerVisibility() {
  if (!bannerView) return;
  if (!isShowingBannerAd || isShowingAppOpenAds)
    bannerView->Hide();
  else
    bannerView->Show();
}

// ---- Revenue ----
namespace {
// Widening the float constants keeps their rounding: 0.8f becomes about 0.8000000119, so the
// scaled values differ slightly from a multiplication by 0.8.
const double kFactor80 = static_cast<double>(0.8f);
const double kFactor120 = static_cast<double>(1.2f);

std::vector<sdk::Param> ImpressionParams(double value, const std::string& format, const std::string& precision,
                                         const std::string& unit) {
  return {{"currency", std::string("usd")}, {"value", value},        {"ad_platform", std::string("admob")},
          {"ad_format", format},            {"precision", precision}, {"ad_unit_name", unit}};
}
}  // namespace

void AdsManager::ImpressionSuccessEvent(const sdk::DirectAdValue* adValue, const std::string& placement,
                                        const std::string& ad_unit_id) {
  if (!adValue) return;
  // The network value is in millionths: 12500 becomes 0.0125, and the three events carry 0.0125,
  // about 0.01 and about 0.015.
  const double v = static_cast<double>(adValue->value) / 1000000.0;
  const std::string precision = sdk::ToText(adValue->precision);
  AdRevenue::AddToTotal(static_cast<float>(v));
  Tracker::LogEventDirect("paid_ad_impression_3", ImpressionParams(v, placement, precision, ad_unit_id));
  Tracker::LogEventDirect("paid_ad_impression_80", ImpressionParams(v * kFactor80, placement, precision, ad_unit_id));
  Tracker::LogEventDirect("paid_ad_impression_120",
                          ImpressionParams(v * kFactor120, placement, precision, ad_unit_id));

  sdk::AdRevenue record;
  record.source = "admob_sdk";
  record.revenue = v;
  record.currency = "usd";
  sdk::Services::Attribution().TrackAdRevenue(record);

  // Holds dollars despite its name. It is divided in float, whereas v is divided in double and
  // then narrowed, so the two can differ in the last bit; the cache takes v and the cent
  // accumulators take this one.
  const float cents = static_cast<float>(adValue->value) / 1000000.f;
  AdRevenue::ApplyThresholds(static_cast<float>(v), cents);
}

// Sends the unscaled value under a format-specific event name and touches no stored sum, so
// calling it beside ImpressionSuccessEvent does not count the revenue twice.
void AdsManager::ReportFormatEvent(const char* eventName, const sdk::DirectAdValue& value, const char* format,
                                   const std::string& unit) {
  const double v = static_cast<double>(value.value) / 1000000.0;
  Tracker::LogEventDirect(eventName, {{"ad_platform", std::string("admob")},
                                      {"ad_format", std::string(format)},
                                      {"currency", std::string("usd")},
                                      {"value", v},
                                      {"precision", std::string(sdk::ToText(value.precision))},
                                      {"ad_unit_name", unit}});
}
