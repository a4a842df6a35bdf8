#pragma once
#include <functional>
#include <string>
#include <vector>

// The device as the game sees it: language, network, version, toast,
// vibration and URL opening. Everything is settable by tests and the console;
// the desktop front end plugs its real URL opener and notifier in.
class DeviceServices {
 public:
  struct Toast {
    std::string text;
    float shownAt = 0;  // real time
  };
  static inline std::string systemLanguage = "English";
  static inline bool internetReachable = true;
  static inline std::string appVersion = "1.0.0";
  static inline std::string packageName = "com.quillbeam.puzzlegames.hueloop";
  static inline int vibrations = 0;  // pulses given (tests read it)
  static inline float toastSeconds = 2.0f;
  static inline std::function<bool(const std::string&)> urlOpener;  // false when nothing opened it
  static inline std::vector<std::string> openedUrls;

  static void ShowToast(const std::string& text);
  static std::vector<Toast> ActiveToasts();
  static void Vibrate(int milliseconds);
  static bool OpenURL(const std::string& url);
  static void Reset();

 private:
  static inline std::vector<Toast> toasts_;
};
