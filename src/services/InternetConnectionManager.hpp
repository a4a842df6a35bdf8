#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

class CanvasGroup;
class RectTransform;

// Decides whether the player is in Vietnam (device language, else an IP
// geolocation lookup), which changes how the banner is requested, and watches
// the network: a "no internet" popup slides in while it is gone. Woken by the
// consent flow; lives for the run so the watch goes on in the game.
class InternetConnectionManager : public Component {
 public:
  static inline InternetConnectionManager* instance = nullptr;
  static inline bool IsLocationVietNam = false;

  CanvasGroup* popup = nullptr;          // takes input while shown
  RectTransform* rectTransform = nullptr;  // the panel that slides
  CanvasGroup* canvasGroup = nullptr;    // the fading group
  Vec2 startAnchoredPosition;
  Vec2 hiddenAnchoredPosition;
  bool isShowPopup = false;
  bool isCanRetry = true;
  bool isAlreadyCheck = false;
  bool canClose = false;
  float checkInternetInterval = 25.f;

  // Editor values (set by the scene builder).
  float timeAnimation = 0.35f;
  float hiddenOffsetY = 100.f;       // canvas units above the shown place
  float intervalOnline = 15.f;
  float intervalOffline = 1.f;
  std::string geoEndpoint;           // build setting "/services/geolocation" when empty

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckLocationVietnam();
  static bool CheckIsVietNameseLanguage();
  static bool HasInternetConnection();
  void CheckInternetConnection();
  Routine CheckInternetLoop();
  void Show();
  void Close(bool isFast, bool isRetry);
  void Retry();

  // The remote switch "require_internet" (on without a configuration).
  static bool IsMonitorWanted();
  // The lookup's addresses in the order tried: a plain-HTTP endpoint is asked
  // over HTTPS first and over HTTP only when that fails.
  static std::vector<std::string> LookupUrls(const std::string& endpoint);
  // The player allowed personal data to be used (the consent flow's answer);
  // without it the location is not looked up.
  static bool HasLocationConsent();

 private:
  Routine CoCheckLocation(std::vector<std::string> urls);
  static void SetVerdict(bool inVietnam);
  static void RequestBanner();
  void HidePopupNow();
};
