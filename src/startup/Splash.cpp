#include "startup/Splash.hpp"

#include "ads/AdPlacements.hpp"
#include "ads/AdsManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "sdk/DeviceServices.hpp"
#include "startup/TextLoading.hpp"

void Splash::Awake() { Instance = this; }

void Splash::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

float Splash::StartAppWait(int remoteSeconds) const {
  if (remoteSeconds < 0) return timeLoadStartAppFallback;
  if (remoteSeconds > timeLoadStartAppMax) {
    Debug::LogWarning("Splash: time_load_startapp = " + std::to_string(remoteSeconds) + " s is beyond " +
                      std::to_string(static_cast<int>(timeLoadStartAppMax)) + " s; waiting the default " +
                      std::to_string(static_cast<int>(timeLoadStartAppFallback)) + " s");
    return timeLoadStartAppFallback;
  }
  return static_cast<float>(remoteSeconds);
}

void Splash::LoadGame() {
  if (loadStarted_) return;
  loadStarted_ = true;
  StartCoroutine(CoLoadGame());
}

void Splash::LoadScene() {
  // The advert's done action and the plain path must not load twice.
  if (sceneRequested_) return;
  sceneRequested_ = true;
  SceneManager::LoadScene(kGameScene);
}

Routine Splash::CoLoadGame() {
  if (textVersion) textVersion->text = "VERSION - " + DeviceServices::appVersion;
  if (textLoading) {
    strLoading = textLoading->text;
    // The app-open advert covers the splash: its dots need not step under it.
    StartCoroutine(TextLoading::CoDots(textLoading, &strLoading, &timeDot,
                                       [] { return AdsManager::Instance()->isShowingAppOpenAds; }));
  }
  co_await WaitForSeconds{timeWaitFirst};

  if (fillLoading) {
    DOFillAmount(*fillLoading, 0.5f, timeFillHalf).SetEase(Ease::Linear);
    DOFillAmount(*fillLoading, 1.f, timeFillRest).SetDelay(timeFillHalf).SetEase(Ease::Linear);
  }

  if (!PlayerPrefs::HasKey(FIRSTOPEN)) {
    PlayerPrefs::SetInt(FIRSTOPEN, 1);  // no app-open advert on the very first start
    LoadScene();
    co_return;
  }
  const RemoteConfigControl* rc = RemoteConfigControl::instance;
  if (rc && rc->isFirebaseInitialized && rc->startapp_enable) {
    co_await WaitForSeconds{StartAppWait(rc->time_load_startapp)};
    // The component may be gone by the time the advert is over: load by index.
    AdsManager::Instance()->ShowAppOpenAd(
        [] {
          if (Splash::Instance) Splash::Instance->LoadScene();
          else SceneManager::LoadScene(kGameScene);
        },
        AdPlacements::OPEN_ADS);
    co_return;
  }
  LoadScene();
}
