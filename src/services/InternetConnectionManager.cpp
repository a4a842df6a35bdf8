/*
 * Settles whether the player counts as being in Vietnam and shows a popup while the network is
 * gone. Awake runs the location check, by device language first and then, with consent, by HTTP
 * lookup. Start begins a loop that checks the network at intervals while the remote switch asks
 * for it. Losing the network raises isAlreadyCheck, so its return runs the location check once
 * more. The popup's state lies in isShowPopup, canClose and isCanRetry, which Show, Close and
 * their fade callbacks change together.
 */
#include "services/InternetConnectionManager.hpp"

#include <cstdlib>

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/build_settings.hpp"
#include "services/CountryData.hpp"

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal reads a.size() characters from b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void InternetConnectionManager::Awake() {
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
  // A setting of the machine wins over the build's (tests keep the lookup local).
  if (const char* env = std::getenv("TINTLOOP_GEOLOCATION_URL"); geoEndpoint.empty() && env) geoEndpoint = env;
  // The order is a value already on the component, then the environment, then the build settings.
  // It must be settled before CheckLocationVietnam, which reads geoEndpoint.
  if (geoEndpoint.empty()) geoEndpoint = sdk::BuildSettings::GetString("/services/geolocation", "");
  CheckLocationVietnam();
  if (rectTransform) {
    startAnchoredPosition = rectTransform->anchoredPosition;
    hiddenAnchoredPosition = startAnchoredPosition + Vec2{0, -hiddenOffsetY};  // canvas y grows downward
  }
  HidePopupNow();
}

void InternetConnectionManager::Start() { StartCoroutine(CheckInternetLoop()); }

void InternetConnectionManager::OnDestroy() {
  // A later Awake may have put another component here, so only the current holder clears the
  // pointer.
  if (instance == this) instance = nullptr;
}

void InternetConnectionManager::SetVerdict(bool inVietnam) {
  IsLocationVietNam = inVietnam;
  AdsManager::SetLocationVietNam(inVietnam);
}

void InternetConnectionManager::RequestBanner() { AdsManager::Instance()->LoadBannerAdNoneDelay(); }

bool InternetConnectionManager::CheckIsVietNameseLanguage() {
  return EqualsIgnoreCase(DeviceServices::SystemLanguage(), "Vietnamese");
}

// Asks the machine each time: the periodic check is what notices a pulled cable.
bool InternetConnectionManager::HasInternetConnection() {
  DeviceServices::RefreshNetwork();
  return DeviceServices::InternetReachable();
}

bool InternetConnectionManager::IsMonitorWanted() {
  const RemoteConfigControl* rc = RemoteConfigControl::instance;
  return (rc ? rc->require_internet : RemoteConfigControl::kRequireInternet) != 0;
}

bool InternetConnectionManager::HasLocationConsent() { return AdsManager::consentMode == AdConsentMode::Personalised; }

std::vector<std::string> InternetConnectionManager::LookupUrls(const std::string& endpoint) {
  std::string base = endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  const std::string url = base + "/json";
  const std::string plain = "http://";
  if (url.rfind(plain, 0) != 0) return {url};
  return {"https://" + url.substr(plain.size()), url};
}

void InternetConnectionManager::CheckLocationVietnam() {
  if (CheckIsVietNameseLanguage()) {
    SetVerdict(true);
    RequestBanner();
    return;
  }
  if (!HasLocationConsent()) {
    // The lookup sends the player's address to an outside service: not
    // without consent. As for a failed lookup: not Vietnam, a banner now.
    Debug::Log("InternetConnectionManager: no consent for the location lookup; taking the location as not Vietnam");
    SetVerdict(false);
    RequestBanner();
    return;
  }
  std::vector<std::string> urls = LookupUrls(geoEndpoint);
  if (urls.empty()) {
    Debug::LogWarning("InternetConnectionManager: no geolocation endpoint set; the location stays undecided");
    return;
  }
  StartCoroutine(CoCheckLocation(std::move(urls)));
}

namespace {
Future<HttpResponse> Fetch(const std::string& url) {
  Promise<HttpResponse> answer;
  Http::Get(url, {}, [answer](const HttpResponse& r) mutable { answer.Resolve(r); });
  return answer.GetFuture();
}
}  // namespace

// Takes the list by value because the coroutine still needs it after CheckLocationVietnam has
// returned. The loop stops at the first ok response, so r ends as that one or as the last failure.
Routine InternetConnectionManager::CoCheckLocation(std::vector<std::string> urls) {
  HttpResponse r;
  for (size_t i = 0; i < urls.size(); ++i) {
    r = co_await Fetch(urls[i]);
    if (r.ok) break;
    if (i + 1 < urls.size())
      Debug::Log("InternetConnectionManager: the HTTPS lookup failed (" + r.error + "); trying plain HTTP");
  }
  if (!r.ok) {
    Debug::LogWarning("InternetConnectionManager: location lookup failed: " + r.error);
    SetVerdict(false);
    RequestBanner();
    co_return;
  }
  // An empty body, or an answer without a country code, leaves the earlier verdict standing and
  // requests no banner.
  if (r.body.empty()) co_return;
  const CountryData data = CountryData::FromJson(r.body);
  if (data.countryCode.empty()) co_return;
  SetVerdict(EqualsIgnoreCase(data.countryCode, "vn"));
  if (IsLocationVietNam) RequestBanner();
}

Routine InternetConnectionManager::CheckInternetLoop() {
  while (true) {
    if (IsMonitorWanted()) CheckInternetConnection();
    else if (isShowPopup) Close(false, false);
    // The interval is read after the check has set it, so a lost network shortens the very next
    // wait, with the default values from 15 seconds to 1.
    co_await WaitForSeconds{checkInternetInterval};
  }
}

void InternetConnectionManager::CheckInternetConnection() {
  if (HasInternetConnection()) {
    if (isAlreadyCheck) {
      CheckLocationVietnam();
      isAlreadyCheck = false;
    }
    Close(false, false);
    checkInternetInterval = intervalOnline;
    return;
  }
  // Repeated offline checks must not restart the slide-in, so Show runs only when the popup is not
  // already marked as shown.
  if (!isShowPopup) {
    Show();
    isAlreadyCheck = true;
  }
  checkInternetInterval = intervalOffline;
}

void InternetConnectionManager::HidePopupNow() {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (popup) {
    popup->blocksRaycasts = false;
    popup->interactable = false;
    popup->gameObject->SetActive(false);
  }
}

void InternetConnectionManager::Show() {
  if (popup) {
    popup->gameObject->SetActive(true);
    popup->blocksRaycasts = true;
    popup->interactable = true;
  }
  // Keeps Close from starting a fade-out until the fade-in has completed; the same callback
  // permits a retry again.
  canClose = false;
  isShowPopup = true;
  if (canvasGroup) {
    Tweens::KillTweensOf(canvasGroup);
    canvasGroup->alpha = 0;
    DOFade(*canvasGroup, 1.f, timeAnimation).SetEase(Ease::Linear).OnComplete([this] {
      canClose = true;
      isCanRetry = true;
    });
  }
  if (rectTransform) {
    Tweens::KillTweensOf(rectTransform);
    rectTransform->anchoredPosition = hiddenAnchoredPosition;
    DOAnchorPos(*rectTransform, startAnchoredPosition, timeAnimation).SetEase(Ease::Linear);
  }
}

void InternetConnectionManager::Close(bool isFast, bool isRetry) {
  if (canClose) {
    canClose = false;
    if (canvasGroup) {
      Tweens::KillTweensOf(canvasGroup);
      canvasGroup->alpha = 1;
      // On a retry the popup is marked hidden before the check, so that CheckInternetConnection
      // can show it again if the network is still gone. isCanRetry then stays false until that new
      // fade-in completes.
      DOFade(*canvasGroup, 0.f, timeAnimation).SetEase(Ease::Linear).OnComplete([this, isRetry] {
        isShowPopup = false;
        HidePopupNow();
        if (isRetry) {
          CheckInternetConnection();
          isCanRetry = false;
        }
      });
    }
    if (rectTransform) {
      Tweens::KillTweensOf(rectTransform);
      rectTransform->anchoredPosition = startAnchoredPosition;
      DOAnchorPos(*rectTransform, hiddenAnchoredPosition, timeAnimation).SetEase(Ease::Linear);
    }
  }
  // A retry leaves the popup marked as shown until its fade-out ends; otherwise an offline check
  // from the loop could call Show halfway through.
  if (!isRetry) isShowPopup = false;
}

void InternetConnectionManager::Retry() {
  if (isCanRetry) Close(true, true);
}
