#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"

// The device as the game sees it: language, network, version, toast,
// vibration and URL opening. Language and network come from the machine
// through the platform's DeviceQuery; the console and tests override them.
class DeviceServices {
 public:
  struct Toast {
    std::string text;
    float shownAt = 0;  // real time
  };
  // Overrides of the machine's answers (console `lang` / `net`, tests).
  static inline std::optional<std::string> languageOverride;  // a language name ("Vietnamese")
  static inline std::optional<bool> networkOverride;
  static inline std::string appVersion = "1.0.0";
  static inline std::string packageName = "com.quillbeam.puzzlegames.hueloop";
  static inline int vibrations = 0;  // pulses asked for (tests read it); the device's motor gives them
  static inline float toastSeconds = 2.0f;
  static inline std::function<bool(const std::string&)> urlOpener;  // false when nothing opened it
  static inline std::vector<std::string> openedUrls;
  // A store that can sell in-app purchases. None of our platforms (desktop,
  // web) has one, so buying ad-free play is not offered.
  static inline bool purchaseProvider = false;

  // The platform's answers; without one (test worlds) the device is an
  // English one that is online.
  static void SetDeviceQuery(std::shared_ptr<DeviceQuery> query);
  // The system language by name ("Vietnamese", "English", ...): the override,
  // else the machine's preferred language, else "Unknown".
  static std::string SystemLanguage();
  // Some network is reachable: the override, else the machine's answer at the
  // last RefreshNetwork (or the first ask).
  static bool InternetReachable();
  // Asks the machine again; the periodic connectivity check calls it.
  static void RefreshNetwork();
  // "vi", "vi_VN.UTF-8", "vi-VN" → "Vietnamese"; unknown codes keep their
  // letters with a capital first ("xx" → "Xx"); empty → "Unknown".
  static std::string LanguageName(const std::string& code);

  static void ShowToast(const std::string& text);
  static std::vector<Toast> ActiveToasts();
  static void Vibrate(int milliseconds);
  static bool OpenURL(const std::string& url);
  static void Reset();

 private:
  static inline std::vector<Toast> toasts_;
  static inline std::shared_ptr<DeviceQuery> query_;
  static inline std::optional<bool> reachable_;  // the machine's last answer
};
