#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ad_network/AdSdk.hpp"

namespace sdk {

// The local advert network: serves both SDKs in the game's own window.
//
// Loads answer after a short real-time delay, as the format's mode says.
// A shown advert is a full-screen "Advertisement" card with a countdown and a
// close button ("AdCloseButton") drawn on a top UI root; a rewarded card
// grants its reward only when the countdown has completed before it closes.
// Banners are strips along the bottom edge of the window, kBannerHeight canvas
// units tall. Each impression pays the configured revenue through the paid
// callbacks. Every callback is delivered through the main-thread dispatcher.
//
// While a card is up the app counts as paused, as it does on a phone when an
// advert activity covers the game: OnApplicationPause(true) reaches every
// component after the card's opening callbacks and OnApplicationPause(false)
// after its closing ones (SetPausesApp(false) turns this off).
class LocalAdNetwork : public MediationAdSdk, public DirectAdSdk {
 public:
  static constexpr float kBannerHeight = 150;  // canvas units of the 1080 x 1920 reference
  static constexpr int kUiOrder = 30000;       // above every game canvas
  static constexpr const char* kRootName = "LocalAdNetwork";
  static constexpr const char* kCloseButtonName = "AdCloseButton";

  struct CardInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float seconds = 0;      // countdown length
    float secondsLeft = 0;  // real time
    bool countdownDone = false;
  };
  struct BannerInfo {
    bool mediation = false;  // else the direct network's
    std::string adUnitId;
    bool loaded = false;
    bool visible = false;  // on screen now
    std::map<std::string, std::string> extras;
    int id = 0;  // counts up with every banner made: a reload is a new one
  };
  // One advert request as the network received it.
  struct RequestRecord {
    double time = 0;  // real time, seconds
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool personalised = false;
    std::map<std::string, std::string> extras;
  };
  // What the network did, in order: "load_request", "loaded", "load_failed",
  // "shown", "show_failed", "reward", "closed", "paid".
  struct HistoryEntry {
    double time = 0;  // real time, seconds
    AdFormat format = AdFormat::Interstitial;
    std::string what;
  };

  LocalAdNetwork();
  ~LocalAdNetwork() override;

  // ---- Controls (tests, console) ----
  void SetMode(AdFormat format, AdMode mode);
  AdMode Mode(AdFormat format) const;
  void SetLoadDelay(float seconds);  // real time before a load answers (default 0.5)
  // Windows at least this wide for their height scale the cards and strips by
  // the reference height, as the game's own canvases do (the reference aspect
  // until the game says otherwise).
  void SetOverlayAspect(float heightFromAspect);
  void SetCardSeconds(AdFormat format, float seconds);  // countdown (5 s; rewarded 8 s)
  void SetCloseEarlySeconds(float seconds);             // when close_early closes the card (1 s)
  // Paid per impression: mediation formats in dollars, direct formats in millionths.
  void SetMediationRevenue(AdFormat format, double dollars);
  void SetDirectRevenueMicros(AdFormat format, int64_t micros);
  // Network name and network placement reported with mediation impressions.
  void SetMediationNetwork(const std::string& networkName, const std::string& networkPlacement = "");
  void SetPausesApp(bool pauses);
  // Called on the main thread when a card appears and when it goes.
  std::function<void(AdFormat)> onCardShown;
  std::function<void(AdFormat)> onCardClosed;

  // ---- What is on screen ----
  bool IsCardShowing() const;
  std::optional<CardInfo> Card() const;
  // The player's tap on the card's close button; false when no card is up.
  bool CloseCard();
  std::vector<BannerInfo> Banners() const;
  bool IsBannerShowing() const;
  float VisibleBannerHeight() const;  // canvas units taken at the bottom, 0 without a banner
  // Taps the direct banner on screen (it opens and closes its advert page).
  bool ClickBanner();
  // The latest kRecordsKept requests and history entries: a long session's
  // adverts do not pile up in memory.
  static constexpr size_t kRecordsKept = 1024;
  const std::deque<RequestRecord>& Requests() const;
  const std::deque<HistoryEntry>& History() const;
  void ClearHistory();
  // {"card": {...} | null, "banners": [...], "modes": {...}} for the console's state line.
  nlohmann::ordered_json StateJson() const;

  // ---- MediationAdSdk ----
  void SetSdkKey(const std::string& key) override;
  void SetHasUserConsent(bool personalised) override;
  void InitializeSdk(std::function<void()> onInitialized) override;
  bool IsInitialized() const override;
  void SetInterstitialCallbacks(MediationFullscreenCallbacks callbacks) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void SetRewardedCallbacks(MediationFullscreenCallbacks callbacks) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  void SetBannerCallbacks(MediationBannerCallbacks callbacks) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // ---- DirectAdSdk ----
  void Initialize(std::function<void()> onComplete) override;
  void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenLoaded onLoaded) override;
  DirectAdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) override;
  std::shared_ptr<DirectBannerView> CreateBannerView(const std::string& adUnitId, DirectAdSize size,
                                                     AdPosition position) override;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace sdk
