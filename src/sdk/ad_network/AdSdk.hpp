#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The two advert SDKs the game talks to, shaped by the calls the advert
// managers make of them: the mediation SDK (interstitial, rewarded, banner;
// revenue in dollars) and the direct network SDK (app-open, banner; revenue in
// millionths). Every callback reaches the game on the main thread.
namespace sdk {

// Formats and test modes of the local network (console: `ad FORMAT MODE`).
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };
enum class AdMode {
  Ready,       // loads succeed, shows work
  None,        // no fill: loads stay unanswered, mediation adverts report not ready
  FailShow,    // loads succeed, showing fails
  CloseEarly,  // the card closes itself before its countdown ends
  FailLoad,    // loads fail
};
const char* ToText(AdFormat format);
const char* ToText(AdMode mode);
std::optional<AdFormat> ParseAdFormat(std::string_view text);  // "interstitial", "rewarded", "appopen", "banner"
std::optional<AdMode> ParseAdMode(std::string_view text);      // "ready", "none", "fail_show", "close_early", "fail_load"

// ---- Mediation SDK ------------------------------------------------------
struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  double revenue = 0;  // US dollars
  std::string revenuePrecision;
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

using MediationAdCallback = std::function<void(const std::string& adUnitId, const MediationAdInfo& adInfo)>;
using MediationErrorCallback = std::function<void(const std::string& adUnitId, const MediationErrorInfo& error)>;

// Callbacks of one full-screen format. Rewarded adverts also use onReceivedReward.
struct MediationFullscreenCallbacks {
  MediationAdCallback onLoaded;
  MediationErrorCallback onLoadFailed;
  MediationAdCallback onDisplayed;
  std::function<void(const std::string& adUnitId, const MediationErrorInfo& error, const MediationAdInfo& adInfo)>
      onDisplayFailed;
  MediationAdCallback onHidden;
  MediationAdCallback onClicked;
  MediationAdCallback onRevenuePaid;
  std::function<void(const std::string& adUnitId, const MediationReward& reward, const MediationAdInfo& adInfo)>
      onReceivedReward;
};

struct MediationBannerCallbacks {
  MediationAdCallback onLoaded;
  MediationAdCallback onRevenuePaid;
};

enum class BannerPosition { BottomCenter };

class MediationAdSdk {
 public:
  virtual ~MediationAdSdk() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetHasUserConsent(bool personalised) = 0;
  virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void SetInterstitialCallbacks(MediationFullscreenCallbacks callbacks) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void SetRewardedCallbacks(MediationFullscreenCallbacks callbacks) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  virtual void SetBannerCallbacks(MediationBannerCallbacks callbacks) = 0;
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

// ---- Direct network SDK -------------------------------------------------
// A request's extras ("collapsible" = "bottom"; "npa" = "1" asks for
// non-personalised adverts).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct DirectAdValue {
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
  int64_t value = 0;  // millionths of the currency unit
  Precision precision = Precision::Unknown;
  std::string currencyCode = "USD";
};
const char* ToText(DirectAdValue::Precision precision);

struct DirectAdError {
  int code = 0;
  std::string message;
};

enum class ScreenOrientation { Portrait, Landscape };

// A loaded app-open advert. The game sets the callbacks before Show().
class DirectAppOpenAd {
 public:
  virtual ~DirectAppOpenAd() = default;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const DirectAdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(const DirectAdValue&)> OnAdPaid;

  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

struct DirectAdSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

enum class AdPosition { Bottom };

class DirectBannerView {
 public:
  virtual ~DirectBannerView() = default;
  std::function<void()> OnBannerAdLoaded;
  std::function<void(const DirectAdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const DirectAdValue&)> OnAdPaid;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class DirectAdSdk {
 public:
  using AppOpenLoaded = std::function<void(std::shared_ptr<DirectAppOpenAd> ad, std::optional<DirectAdError> error)>;
  virtual ~DirectAdSdk() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             AppOpenLoaded onLoaded) = 0;
  // The banner size for the full `width` (pixels) in that orientation.
  virtual DirectAdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) = 0;
  virtual std::shared_ptr<DirectBannerView> CreateBannerView(const std::string& adUnitId, DirectAdSize size,
                                                             AdPosition position) = 0;
};

// ---- Registry -----------------------------------------------------------
class LocalAdNetwork;

// Where the managers get their advert SDKs; both start as the one local
// network. Tests may install their own.
class AdNetworks {
 public:
  static MediationAdSdk& Mediation();
  static DirectAdSdk& Direct();
  // The local network; created on first use, also when another SDK is installed.
  static LocalAdNetwork& Local();

  static void SetMediation(std::unique_ptr<MediationAdSdk> impl);  // null = back to the local network
  static void SetDirect(std::unique_ptr<DirectAdSdk> impl);
  // A fresh local network serving both SDKs.
  static void ResetForTests();
};

}  // namespace sdk
